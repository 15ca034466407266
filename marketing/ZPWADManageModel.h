#pragma once
// One row of the ad list, from the same-named keys of the row object. The inherited envelope fields stay empty.

#include "common/SuccessBaseModel.h"

class ZPWADManageModel : public SuccessBaseModel {
    PLATFORM_MODEL(ZPWADManageModel, SuccessBaseModel)

public:
    platform::mapping::Text title;
    platform::mapping::Text region;
    platform::mapping::Text pics;  // picture paths on the image host joined by ","
    platform::mapping::Text pubtime;
    platform::mapping::Text idStr;
    platform::mapping::Text storeName;
    platform::mapping::Text remain_packet;

    static platform::mapping::PropertyList properties() {
        using M = ZPWADManageModel;
        return {{"title", &M::title},         {"region", &M::region},       {"pics", &M::pics},
                {"pubtime", &M::pubtime},     {"idStr", &M::idStr},         {"storeName", &M::storeName},
                {"remain_packet", &M::remain_packet}};
    }
};
