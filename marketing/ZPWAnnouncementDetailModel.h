/*
 * Declares the typed answer that the announcement client's detail request maps into; properties()
 * names the answer key behind each member.
 */
#pragma once
// The announcement-detail answer: code, message and the announcement in "resultCode".

#include <memory>

#include "common/BaseModel.h"
#include "marketing/ZPWAnnouncementDetailInfoModel.h"

class ZPWAnnouncementDetailModel : public BaseModel {
    PLATFORM_MODEL(ZPWAnnouncementDetailModel, BaseModel)

public:
    platform::mapping::Text code;
    platform::mapping::Text message;
    // This stays null when the answer has no "resultCode" object, so readers such as the detail
    // screen check it first.
    std::shared_ptr<ZPWAnnouncementDetailInfoModel> resultCode;

    static platform::mapping::PropertyList properties() {
        using M = ZPWAnnouncementDetailModel;
        return {{"code", &M::code}, {"message", &M::message}, {"resultCode", &M::resultCode}};
    }

};
