#pragma once
// The on-screen keyboard as a person uses it: typing into the first responder one character at a time (each
// through the input's delegate), deleting, pasting, return and dismissal; what each sets off is run before the
// call returns.

#include <cstddef>
#include <string>

namespace platform::testing {

class KeyboardInput {
public:
    // Returns how many characters were taken (0 when no text input is the first responder).
    std::size_t type(const std::string& text) const;
    // Deletes the first responder's whole text as one edit; false when refused or there is no input.
    bool clearText() const;
    bool deleteBackward(int times) const;
    bool paste(const std::string& text) const;
    bool pressReturn() const;
    bool dismiss() const;
    bool isVisible() const;
};

}  // namespace platform::testing
