#pragma once
// The plain answer model: the envelope's "code", "message" and "resultCode". `resultCode` holds the payload when it
// is a text, or a number as its decimal text; it is empty when the payload is an object or an array.

#include "common/BaseModel.h"

class SuccessBaseModel : public BaseModel {
    PLATFORM_MODEL(SuccessBaseModel, BaseModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    platform::mapping::Text resultCode;

    static platform::mapping::PropertyList properties() {
        return {{"code", &SuccessBaseModel::code},
                {"message", &SuccessBaseModel::message},
                {"resultCode", &SuccessBaseModel::resultCode}};
    }
};
