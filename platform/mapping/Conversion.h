#pragma once
// The value conversions of the mapper, and the readings of model properties that callers need.
// Each to...() returns the property value for a decoded value that is not null, or nothing when the value is of a
// kind the property cannot take (the mapper then empties the property).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/mapping/PropertyTypes.h"

namespace platform::mapping {

class Conversion {
public:
    // A text as it is; a number (or bool) as its decimal text: 100000 -> "100000", 12.5 -> "12.5", true -> "1".
    static Text toText(const Value& value);
    // A number as it is; a text that reads whole as a finite number ("100000", " 12.5 ").
    static Number toNumber(const Value& value);
    // A number (non-zero is true); the texts "yes"/"true" and "no"/"false" in any letter case, or a number text.
    static Bool toBool(const Value& value);
    // A number truncated toward zero, or a text read as toNumber reads it; nothing when out of the 64-bit range.
    static Integer toInteger(const Value& value);

    // Integer value of a number: none gives 0; truncated toward zero; clamped to the 64-bit range.
    static std::int64_t integerValue(const Number& number);
    // Integer value of a text as the platform's text reading gives it: leading white space, an optional sign, the
    // digits up to the first other character; 0 when there are none (or for none); clamped on overflow.
    static std::int64_t integerValue(const Text& text);
    // A number as a dictionary value: integral numbers as integers, others as reals, none as null.
    static Value valueOf(const Number& number);
};

}  // namespace platform::mapping
