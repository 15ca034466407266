/*
 * Helpers for the two-step SMS-code exchange and for the forms that use it. The pure functions
 * read the first step's answer and decide whether the second request follows. Other helpers check
 * typed texts and limits, build the fields and the count-down button, start the count-down when a
 * code is asked for, and show how a step ended.
 */
#include "account/ZPWSmsCodeExchange.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/Validation.h"
#include "account/ZPWAccountViews.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "platform/foundation/Text.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/text/Font.h"

using platform::Value;

namespace ZPWSmsCodeExchange {

std::optional<Value> signCodeParams(const Value& answer, const Value& askedParams) {
    // The answer must be a dictionary whose "resultCode" is itself a dictionary; anything else
    // gives none.
    if (!answer.isDictionary()) return std::nullopt;
    const Value* result = answer.find("resultCode");
    if (!result || !result->isDictionary()) return std::nullopt;
    const Value* sign = result->find("sign");
    // A sign is passed on unchanged, but a missing, null or empty one is never sent.
    if (!sign || !(sign->isText() || sign->isNumber()) || sign->textLenient().value_or("").empty())
        return std::nullopt;
    // A missing "mobile" in the asked parameters becomes an empty string rather than blocking the
    // second step.
    const Value* mobile = askedParams.find("mobile");
    Value::Dictionary params;
    params["mobile"] = mobile ? *mobile : Value("");
    params["sign"] = *sign;
    return Value(std::move(params));
}

std::optional<std::string> answerMessage(const Value& answer) {
    const Value* message = answer.find("message");
    // A message that is missing or not text is dropped, not converted.
    if (!message || !message->isText()) return std::nullopt;
    return *message->text();
}

FirstStep afterSignCode(const Answer<Value>& answer, const Value& askedParams) {
    const Value* value = answer.value();
    // A failed request gives its refusal message, which may itself be none.
    if (!value) return {std::nullopt, answer.refusalMessage()};
    if (auto next = signCodeParams(*value, askedParams)) return {std::move(next), std::nullopt};
    // A successful answer without a usable sign ends the exchange with the answer's own message.
    return {std::nullopt, answerMessage(*value)};
}

bool editFits(const std::string& text, std::size_t rangeLength, const std::string& replacement, std::size_t limit) {
    const std::size_t current = platform::Text::utf16Length(text);
    // Clamping the removed length to the current length keeps the unsigned subtraction from
    // wrapping. With 11 units, a range of 20 and a replacement "5": 11 - 11 + 1 = 1, which is
    // within limit 11. With 10 units, range 0 and "12": 12, which exceeds 11.
    const std::size_t removed = std::min(rangeLength, current);
    return current - removed + platform::Text::utf16Length(replacement) <= limit;
}

void showInputAlert(const std::string& message) {
    platform::ui::AlertView::showWithTitle(std::string("温馨提示"), message, std::string("确定"), {});
}

bool fieldEditFits(const platform::ui::TextField& field, const platform::ui::TextField* phone,
                   const platform::ui::TextField* code, std::size_t rangeLength, const std::string& replacement) {
    // Fields are matched by address, not by text. A null phone or code pointer never matches, so
    // that field falls to the unlimited case.
    if (&field == phone) return editFits(field.text(), rangeLength, replacement, kPhoneLimit);
    if (&field == code) return editFits(field.text(), rangeLength, replacement, kCodeLimit);
    return true;
}

std::shared_ptr<platform::ui::TextField> makeFormField(const std::string& placeholder,
                                                       const std::shared_ptr<platform::ui::TextFieldDelegate>& delegate) {
    using namespace platform::ui;
    auto field = std::make_shared<TextField>();
    field->setBorderStyle(TextBorderStyle::None);
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(12));
    field->setDelegate(delegate);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    return field;
}

std::shared_ptr<ZPWCountDownButton> makeCodeButton(const std::string& accessibilityIdentifier) {
    using namespace platform::ui;
    auto button = ZPWCountDownButton::buttonWithType(ButtonType::Custom);
    button->setTitle(std::string("获取验证码"), ControlStateNormal);
    button->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    button->setCornerRadius(2);
    button->setMasksToBounds(true);
    button->titleLabel()->setFont(Font::systemFont(ZPWAccountViews::scaled(8)));
    button->setAccessibilityIdentifier(accessibilityIdentifier);
    return button;
}

bool isPhoneNumber(const std::string& text) {
    // Exactly kPhoneLimit UTF-16 units that pass Validation::isPureNumandCharacters.
    return platform::Text::utf16Length(text) == kPhoneLimit && Validation::isPureNumandCharacters(text);
}

std::optional<std::string> formProblem(const std::string& phone, const std::string& code, const std::string& password) {
    // The checks run in the order phone, code, password; only the first failure is reported.
    if (!isPhoneNumber(phone)) return std::string("手机号码格式不正确！");
    if (code.empty() || !Validation::isPureNumandCharacters(code)) return std::string("请输入正确的验证码");
    if (password.empty() || !Validation::isPassWord(password))
        return std::string("密码只能输入6-16个字母、数字、下划线");
    return std::nullopt;
}

std::optional<FormTexts> checkedForm(const platform::ui::TextField& phone, const platform::ui::TextField& code,
                                     const platform::ui::TextField& password) {
    // The texts are read once, so the returned values are exactly the ones that were checked.
    FormTexts texts{phone.text(), code.text(), password.text()};
    if (const auto problem = formProblem(texts.phone, texts.code, texts.password)) {
        showInputAlert(*problem);
        return std::nullopt;
    }
    return texts;
}

void askForCode(ZPWCountDownButton& button, const std::string& phone,
                const std::function<void(const Value&)>& request) {
    // An invalid phone shows the alert and leaves the button enabled, with no request and no
    // count-down.
    if (!isPhoneNumber(phone)) {
        showInputAlert("您输入的手机号码格式不正确");
        return;
    }
    // The button stays disabled until the count-down finishes, where didFinished enables it again.
    button.setEnabled(false);
    Value::Dictionary params;
    params["mobile"] = Value(phone);
    // A null request still starts the count-down, but nothing is sent.
    if (request) request(Value(std::move(params)));
    // Each tick's title shows the remaining seconds; at 59 it reads "剩余59秒".
    button.didChange([](ZPWCountDownButton&, int second) { return "剩余" + std::to_string(second) + "秒"; });
    button.didFinished([](ZPWCountDownButton& finished, int) {
        finished.setEnabled(true);
        return std::string("重新获取");
    });
    button.startWithSecond(60);
}

void showOutcome(ZPWCountDownButton* button, bool codeSent, const platform::mapping::Text& message,
                 const std::shared_ptr<platform::ui::View>& inView) {
    // A sent code leaves the count-down running; otherwise it stops so the merchant can ask again.
    // A null button is skipped, and the tip shows either way.
    if (!codeSent && button) button->stop();
    ServerMessage::showTip(message, inView);
}

}  // namespace ZPWSmsCodeExchange
