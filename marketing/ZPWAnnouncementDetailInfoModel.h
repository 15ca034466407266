#pragma once
// The announcement of a detail answer ("resultCode" object): time, content, title and id, all texts.

#include "common/BaseModel.h"

class ZPWAnnouncementDetailInfoModel : public BaseModel {
    PLATFORM_MODEL(ZPWAnnouncementDetailInfoModel, BaseModel)

public:
    platform::mapping::Text add_time;
    platform::mapping::Text content;
    platform::mapping::Text title;
    platform::mapping::Text id;

    static platform::mapping::PropertyList properties() {
        using M = ZPWAnnouncementDetailInfoModel;
        return {{"add_time", &M::add_time}, {"content", &M::content}, {"title", &M::title}, {"id", &M::id}};
    }
};
