#pragma once
// The spread statistics of the merchant's published ad, mapped from the answer's "resultCode" object: the brand, the
// ads ordered and the reads shown in the header, the ad whose readers are listed, and the chart points. The
// inherited `resultCode` is the statistics object's own "resultCode" key, if it has one.

#include <cstdint>

#include "common/SuccessBaseModel.h"
#include "marketing/ZPWMarketingCountModel.h"
#include "marketing/ZPWMarketingDetailModel.h"

class ZPWMarketingModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWMarketingModel, SuccessBaseModel)

public:
    platform::mapping::ModelArray<ZPWMarketingDetailModel> list;
    platform::mapping::ModelArray<ZPWMarketingCountModel> count;
    platform::mapping::Text cardNum;
    std::int64_t adId = 0;
    platform::mapping::Text cardUseNum;
    platform::mapping::Text readNum;
    platform::mapping::Text countPacket;
    platform::mapping::Text surplus;
    platform::mapping::Text surplusMoney;
    platform::mapping::Text brandName;

    static platform::mapping::PropertyList properties() {
        using M = ZPWMarketingModel;
        return {{"list", &M::list},           {"count", &M::count},       {"cardNum", &M::cardNum},
                {"adId", &M::adId},           {"cardUseNum", &M::cardUseNum}, {"readNum", &M::readNum},
                {"countPacket", &M::countPacket}, {"surplus", &M::surplus}, {"surplusMoney", &M::surplusMoney},
                {"brandName", &M::brandName}};
    }
    static platform::mapping::ElementClassTable objectClassInArray() {
        return {{"list", platform::mapping::ElementClass::of<ZPWMarketingDetailModel>()},
                {"count", platform::mapping::ElementClass::of<ZPWMarketingCountModel>()}};
    }
};
