#pragma once
// The answer to "user/alterpassword": the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWModifyPsdModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWModifyPsdModel, SuccessBaseModel)
};
