#pragma once
// The answer of the verify (delete) and coupon-use requests: the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWGiftCheckModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWGiftCheckModel, SuccessBaseModel)
};
