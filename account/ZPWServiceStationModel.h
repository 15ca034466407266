#pragma once
// The answer to "user/merchantjoin": the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWServiceStationModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWServiceStationModel, SuccessBaseModel)
};
