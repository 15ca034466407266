#include "account/ZPWSmsCodeExchange.h"

#include "common/BaseModel.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"

using platform::Value;

namespace ZPWSmsCodeExchange {

std::optional<Value> signCodeParams(const Value& answer, const Value& askedParams) {
    if (!answer.isDictionary()) return std::nullopt;
    const Value* code = answer.find("code");
    if (!code || code->integerLenient() != BaseModel::kSuccessCode) return std::nullopt;
    const Value* result = answer.find("resultCode");
    if (!result || !result->isDictionary()) return std::nullopt;
    const Value* sign = result->find("sign");
    // A sign is passed on unchanged, but a missing, null or empty one is never sent.
    if (!sign || !(sign->isText() || sign->isNumber()) || sign->textLenient().value_or("").empty())
        return std::nullopt;
    const Value* mobile = askedParams.find("mobile");
    Value::Dictionary params;
    params["mobile"] = mobile ? *mobile : Value("");
    params["sign"] = *sign;
    return Value(std::move(params));
}

std::optional<std::string> answerMessage(const Value& answer) {
    const Value* message = answer.find("message");
    if (!message || !message->isText()) return std::nullopt;
    return *message->text();
}

}  // namespace ZPWSmsCodeExchange


namespace ZPWSmsCodeExchange {

bool editFits(const std::string& text, std::size_t rangeLength, const std::string& replacement, std::size_t limit) {
    const std::size_t current = platform::Text::utf16Length(text);
    const std::size_t removed = std::min(rangeLength, current);
    return current - removed + platform::Text::utf16Length(replacement) <= limit;
}

void showInputAlert(const std::string& message) {
    platform::ui::AlertView::showWithTitle(std::string("温馨提示"), message, std::string("确定"), {});
}

}  // namespace ZPWSmsCodeExchange
