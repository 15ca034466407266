#pragma once
// The one reading of an answer's "code", used by every screen, view model, client shape and the forced-logout
// check, whatever type the model holds the code in.
//
// A code is the number it names: the server may write 100000 as a JSON integer, as a real (100000.0, 1e5) or as
// a text of such a number ("100000", " 1e5 "); all of them are the same code. Anything that names no number
// (absent, null, a bool, "100000x", an object), and a number that is not the code itself (100000.5), is not it:
// an answer the app cannot read as success is shown as the server's refusal, never acted on as success.

#include <cstdint>

#include "platform/foundation/Value.h"
#include "platform/mapping/PropertyTypes.h"

class AnswerCode {
public:
    static constexpr std::int64_t kSuccess = 100000;
    static constexpr std::int64_t kForcedLogout = 200101;

    // Whether the decoded "code" value names `expected`.
    static bool is(const platform::Value& code, std::int64_t expected);
    // The same for a code a model holds as a number or as a text (none is no code).
    static bool is(const platform::mapping::Number& code, std::int64_t expected);
    static bool is(const platform::mapping::Text& code, std::int64_t expected);

    // Success (100000) for a model's code.
    static bool isSuccess(const platform::mapping::Number& code) { return is(code, kSuccess); }
    static bool isSuccess(const platform::mapping::Text& code) { return is(code, kSuccess); }
    // Whether `answer` is a dictionary whose "code" is success.
    static bool isSuccessAnswer(const platform::Value& answer);
};
