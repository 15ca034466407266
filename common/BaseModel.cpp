#include "common/BaseModel.h"

#include "common/AnswerCode.h"
#include "common/SuccessBaseModel.h"

bool BaseModel::isSuccess(const platform::Value& answer) { return AnswerCode::isSuccessAnswer(answer); }

platform::mapping::Text BaseModel::refusalMessage(const platform::Value& answer) {
    return platform::mapping::ModelMapper::make<SuccessBaseModel>(answer)->message;
}

Answer<platform::Value> BaseModel::dictionary(const platform::Value& answer) {
    if (!answer.isDictionary()) return Answer<platform::Value>::unusable(kNotAnObject);
    return Answer<platform::Value>::of(answer);
}
