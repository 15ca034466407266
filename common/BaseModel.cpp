#include "common/BaseModel.h"

bool BaseModel::isSuccess(const platform::Value& answer) {
    const platform::Value* code = answer.find("code");
    if (!code) return false;
    if (code->isText()) return platform::mapping::Conversion::integerValue(code->textLenient()) == kSuccessCode;
    return platform::mapping::Conversion::integerValue(code->number()) == kSuccessCode;
}
