#pragma once
// The answer to "legal/feedback/add": the plain envelope model under its own type.

#include "common/SuccessBaseModel.h"

class ZPWFeedBackModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWFeedBackModel, SuccessBaseModel)
};
