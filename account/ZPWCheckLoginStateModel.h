#pragma once
// A sign-in state answer: the envelope plus the merchant status from "resultCode.status".

#include "common/SuccessBaseModel.h"

class ZPWCheckLoginStateModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWCheckLoginStateModel, SuccessBaseModel)

public:
    platform::mapping::Text status;

    static platform::mapping::PropertyList properties() { return {{"status", &ZPWCheckLoginStateModel::status}}; }
    static platform::mapping::KeyTable replacedKeyFromPropertyName() { return {{"status", "resultCode.status"}}; }
};
