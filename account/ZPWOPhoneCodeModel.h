#pragma once
// The answer to "sms/sendcode": the envelope's code, message and a text resultCode.

#include "common/BaseModel.h"

class ZPWOPhoneCodeModel : public BaseModel {
    PLATFORM_MODEL(ZPWOPhoneCodeModel, BaseModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    platform::mapping::Text resultCode;

    static platform::mapping::PropertyList properties() {
        return {{"code", &ZPWOPhoneCodeModel::code}, {"message", &ZPWOPhoneCodeModel::message}, {"resultCode", &ZPWOPhoneCodeModel::resultCode}};
    }
};
