#pragma once
// One announcement of the list: its id (row key "id"), title, content and time, all texts.

#include "common/BaseModel.h"

class ZPWAnnouncementInfotModel : public BaseModel {
    PLATFORM_MODEL(ZPWAnnouncementInfotModel, BaseModel)

public:
    platform::mapping::Text announcementID;
    platform::mapping::Text title;
    platform::mapping::Text content;
    platform::mapping::Text add_time;

    static platform::mapping::PropertyList properties() {
        using M = ZPWAnnouncementInfotModel;
        return {{"announcementID", &M::announcementID},
                {"title", &M::title},
                {"content", &M::content},
                {"add_time", &M::add_time}};
    }
    static platform::mapping::KeyTable replacedKeyFromPropertyName() { return {{"announcementID", "id"}}; }
};
