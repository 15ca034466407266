#pragma once
// The answer of the ad actions and of the cash application: the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWADModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWADModel, SuccessBaseModel)
};
