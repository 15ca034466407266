#pragma once
// One ad picture of the published box: its path on the image host and its caption.

#include "common/BaseModel.h"

class AdvertisingPics : public BaseModel {
    PLATFORM_MODEL(AdvertisingPics, BaseModel)

public:
    platform::mapping::Text pic;
    platform::mapping::Text content;

    static platform::mapping::PropertyList properties() { return {{"pic", &AdvertisingPics::pic}, {"content", &AdvertisingPics::content}}; }
};
