#pragma once
// One customer who signed up for the ad: the sign-up's id (sent back to verify it), name, phone and time.

#include "common/SuccessBaseModel.h"

class ZPWGiftUsedModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWGiftUsedModel, SuccessBaseModel)

public:
    platform::mapping::Text couponId;
    platform::mapping::Text userIcon;  // never shown
    platform::mapping::Text userMobile;
    platform::mapping::Text userName;
    platform::mapping::Text addTime;

    static platform::mapping::PropertyList properties() {
        using M = ZPWGiftUsedModel;
        return {{"couponId", &M::couponId},
                {"userIcon", &M::userIcon},
                {"userMobile", &M::userMobile},
                {"userName", &M::userName},
                {"addTime", &M::addTime}};
    }
};
