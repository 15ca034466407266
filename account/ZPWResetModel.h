#pragma once
// The answer to "user/resetpassword": the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWResetModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWResetModel, SuccessBaseModel)
};
