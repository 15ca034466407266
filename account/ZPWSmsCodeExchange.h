#pragma once
// The two-step SMS-code exchange that registration and password reset share: "sms/getsigncode" hands out a sign,
// and only a usable sign (a success with a "resultCode" object holding a non-empty "sign") leads to the second
// request "sms/sendcode" with the phone number it was asked for. Anything else ends the exchange with a message
// the screen can show: the server's own when it has a usable one. The screens of both share their form checks,
// fields, typing limits, the count-down button and its handling, and how an SMS outcome shows here too.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <functional>
#include <memory>

#include "common/Answer.h"
#include "common/ZPWCountDownButton.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/PropertyTypes.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/views/View.h"

namespace ZPWSmsCodeExchange {

// The parameters of "sms/sendcode" for a successful "sms/getsigncode" answer: {"mobile": the mobile asked for,
// "sign": the answer's sign as given}; none when it carries no usable sign.
std::optional<platform::Value> signCodeParams(const platform::Value& answer, const platform::Value& askedParams);

// The server's "message" of an answer when it is a text; none otherwise.
std::optional<std::string> answerMessage(const platform::Value& answer);

// Where the first step's answer leads: the second request's parameters (signCodeParams), or the end of the exchange
// with the message to show (the refusal's or the answer's own text; none for an unusable answer).
struct FirstStep {
    std::optional<platform::Value> next;
    std::optional<std::string> failure;
};
FirstStep afterSignCode(const Answer<platform::Value>& answer, const platform::Value& askedParams);

// Whether replacing `range` (UTF-16 units) of `text` with `replacement` keeps the text at most `limit` units long.
bool editFits(const std::string& text, std::size_t rangeLength, const std::string& replacement, std::size_t limit);

// The alert of an input problem: "温馨提示", the message, one button "确定" that only closes it.
void showInputAlert(const std::string& message);

// Typing limits of the phone and code fields, in UTF-16 units.
inline constexpr std::size_t kPhoneLimit = 11;
inline constexpr std::size_t kCodeLimit = 6;

// Whether an edit of `field` fits its typing limit: kPhoneLimit for the `phone` field, kCodeLimit for the `code`
// field; any other field takes any edit.
bool fieldEditFits(const platform::ui::TextField& field, const platform::ui::TextField* phone,
                   const platform::ui::TextField* code, std::size_t rangeLength, const std::string& replacement);

// A field of the form: borderless, the 12-point system font, a clear button while editing, `delegate` vetoing
// edits.
std::shared_ptr<platform::ui::TextField> makeFormField(const std::string& placeholder,
                                                       const std::shared_ptr<platform::ui::TextFieldDelegate>& delegate);

// The count-down button "获取验证码": red, corners of radius 2 that clip, its title in the system font of 8/568
// of the screen's height.
std::shared_ptr<ZPWCountDownButton> makeCodeButton(const std::string& accessibilityIdentifier);

// Whether the text is a phone number: exactly 11 digits.
bool isPhoneNumber(const std::string& text);

// The checks of a registration or reset form in order: the alert message of the first that fails, none when all
// pass.
std::optional<std::string> formProblem(const std::string& phone, const std::string& code, const std::string& password);

// The typed texts of a form when every check passes; else the alert of the first that fails shows, and none.
struct FormTexts {
    std::string phone;
    std::string code;
    std::string password;
};
std::optional<FormTexts> checkedForm(const platform::ui::TextField& phone, const platform::ui::TextField& code,
                                     const platform::ui::TextField& password);

// The count-down button's touch: an alert when the phone text is no phone number; else the button is disabled,
// `request` gets {"mobile": phone} and the button counts 60 seconds ("剩余%d秒"), then shows "重新获取" enabled.
void askForCode(ZPWCountDownButton& button, const std::string& phone,
                const std::function<void(const platform::Value&)>& request);

// Shows how an SMS step ended: the server's message as a tip (the busy tip when it has none to show); when no code
// was sent the count-down stops at once, so the merchant can ask again.
void showOutcome(ZPWCountDownButton* button, bool codeSent, const platform::mapping::Text& message,
                 const std::shared_ptr<platform::ui::View>& inView);

}  // namespace ZPWSmsCodeExchange
