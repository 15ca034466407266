#pragma once
// The answer to "user/register": the envelope's code, message and a text resultCode.

#include "common/BaseModel.h"

class ZPWRegisteredModel : public BaseModel {
    PLATFORM_MODEL(ZPWRegisteredModel, BaseModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    platform::mapping::Text resultCode;

    static platform::mapping::PropertyList properties() {
        return {{"code", &ZPWRegisteredModel::code}, {"message", &ZPWRegisteredModel::message}, {"resultCode", &ZPWRegisteredModel::resultCode}};
    }
};
