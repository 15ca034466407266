#include "common/BaseModel.h"

#include "common/AnswerCode.h"

bool BaseModel::isSuccess(const platform::Value& answer) { return AnswerCode::isSuccessAnswer(answer); }

platform::mapping::Text BaseModel::refusalMessage(const platform::Value& answer) {
    // Read as SuccessBaseModel maps its "message": a text, or a number as its text.
    const auto* dictionary = answer.dictionary();
    if (!dictionary) return std::nullopt;
    const auto message = dictionary->find("message");
    return message == dictionary->end() ? std::nullopt : platform::mapping::Conversion::toText(message->second);
}

Answer<platform::Value> BaseModel::dictionary(const platform::Value& answer) {
    if (!answer.isDictionary()) return Answer<platform::Value>::unusable(kNotAnObject);
    return Answer<platform::Value>::of(answer);
}
