#include "common/BaseModel.h"

#include "common/AnswerCode.h"

bool BaseModel::isSuccess(const platform::Value& answer) { return AnswerCode::isSuccessAnswer(answer); }
