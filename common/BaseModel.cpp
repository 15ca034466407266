#include "common/BaseModel.h"

#include "common/AnswerCode.h"

bool BaseModel::isSuccess(const platform::Value& answer) { return AnswerCode::isSuccessAnswer(answer); }

Answer<platform::Value> BaseModel::dictionary(const platform::Value& answer) {
    if (!answer.isDictionary()) return Answer<platform::Value>::unusable(kNotAnObject);
    return Answer<platform::Value>::of(answer);
}
