#pragma once
// The answer to "user/logout": the envelope's code, message and a text resultCode.

#include "common/BaseModel.h"

class ZPWLogoutModel : public BaseModel {
    PLATFORM_MODEL(ZPWLogoutModel, BaseModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    platform::mapping::Text resultCode;

    static platform::mapping::PropertyList properties() {
        return {{"code", &ZPWLogoutModel::code}, {"message", &ZPWLogoutModel::message}, {"resultCode", &ZPWLogoutModel::resultCode}};
    }
};
