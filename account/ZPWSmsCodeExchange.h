#pragma once
// The two-step SMS-code exchange that registration and password reset share: "sms/getsigncode" hands out a sign,
// and only a usable sign (answer code 100000, a "resultCode" object with a non-empty "sign") leads to the second
// request "sms/sendcode" with the phone number it was asked for. Anything else ends the exchange with a message
// the screen can show: the server's own when it has a usable one.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace ZPWSmsCodeExchange {

// The parameters of "sms/sendcode" for a "sms/getsigncode" answer: {"mobile": the mobile asked for, "sign": the
// answer's sign as given}; none when the answer refuses or carries no usable sign.
std::optional<platform::Value> signCodeParams(const platform::Value& answer, const platform::Value& askedParams);

// The server's "message" of an answer when it is a text; none otherwise.
std::optional<std::string> answerMessage(const platform::Value& answer);


// Whether replacing `range` (UTF-16 units) of `text` with `replacement` keeps the text at most `limit` units long.
bool editFits(const std::string& text, std::size_t rangeLength, const std::string& replacement, std::size_t limit);

// The alert of an input problem: "温馨提示", the message, one button "确定" that only closes it.
void showInputAlert(const std::string& message);

}  // namespace ZPWSmsCodeExchange
