#include "common/AnswerCode.h"

#include <cmath>

bool AnswerCode::is(const platform::Value& code, std::int64_t expected) {
    if (!code.isNumber() && !code.isText()) return false;
    if (code.isBool()) return false;
    // Exact below 2^53, which every code is; a text reads whole as a number or not at all.
    const auto number = code.numberLenient();
    return number && std::isfinite(*number) && *number == static_cast<double>(expected);
}

bool AnswerCode::is(const platform::mapping::Number& code, std::int64_t expected) {
    return code && is(platform::Value(*code), expected);
}

bool AnswerCode::is(const platform::mapping::Text& code, std::int64_t expected) {
    return code && is(platform::Value(*code), expected);
}

bool AnswerCode::isSuccessAnswer(const platform::Value& answer) {
    const platform::Value* code = answer.isDictionary() ? answer.find("code") : nullptr;
    return code && is(*code, kSuccess);
}
