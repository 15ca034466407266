#pragma once
// One coupon picture of the published box: its path on the image host and its caption.

#include "common/BaseModel.h"

class CouponPics : public BaseModel {
    PLATFORM_MODEL(CouponPics, BaseModel)

public:
    platform::mapping::Text pic;
    platform::mapping::Text content;

    static platform::mapping::PropertyList properties() { return {{"pic", &CouponPics::pic}, {"content", &CouponPics::content}}; }
};
