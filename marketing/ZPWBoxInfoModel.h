/*
 * Maps the box answer onto one flat model. properties() ties each member to its field name.
 * replacedKeyFromPropertyName is derived from that list, so any property added there is read under
 * "resultCode." unless it is code or message. objectClassInArray tells the mapper which class each
 * array's elements take, and its keys have to match the array names in properties().
 */
#pragma once
// The box answer ("marketing/ad/detail/business"): code and message from the top level, the published ad from
// "resultCode". `code` is a text (the answer's number as its decimal text). Without "resultCode" every ad field
// stays none, the picture arrays included.

#include "common/BaseModel.h"
#include "marketing/AdvertisingPics.h"
#include "marketing/CouponPics.h"

class ZPWBoxInfoModel : public BaseModel {
    PLATFORM_MODEL(ZPWBoxInfoModel, BaseModel)

public:
    // All scalar fields, coordinates and counts included, are kept as text.
    platform::mapping::Text code;
    platform::mapping::Text message;
    platform::mapping::Text storeId;
    platform::mapping::Text storePic;
    platform::mapping::Text title;
    platform::mapping::Text content;
    platform::mapping::Text link;
    platform::mapping::Text bgmusic;
    platform::mapping::Text bgmusicName;
    platform::mapping::Text tel;
    platform::mapping::Text address;
    platform::mapping::Text latitude;
    platform::mapping::Text longitude;
    platform::mapping::Text radius;
    platform::mapping::Text region;
    platform::mapping::Text subType;
    platform::mapping::Text hasCoupon;
    platform::mapping::Text couponContent;
    platform::mapping::Text couponNum;
    platform::mapping::ModelArray<CouponPics> couponPics;
    platform::mapping::ModelArray<AdvertisingPics> advertisingPics;

    // Each entry pairs a property name with its member. The key table below reuses these names, so
    // a name here is also the last part of the answer path.
    static platform::mapping::PropertyList properties() {
        using M = ZPWBoxInfoModel;
        return {{"code", &M::code},
                {"message", &M::message},
                {"storeId", &M::storeId},
                {"storePic", &M::storePic},
                {"title", &M::title},
                {"content", &M::content},
                {"link", &M::link},
                {"bgmusic", &M::bgmusic},
                {"bgmusicName", &M::bgmusicName},
                {"tel", &M::tel},
                {"address", &M::address},
                {"latitude", &M::latitude},
                {"longitude", &M::longitude},
                {"radius", &M::radius},
                {"region", &M::region},
                {"subType", &M::subType},
                {"hasCoupon", &M::hasCoupon},
                {"couponContent", &M::couponContent},
                {"couponNum", &M::couponNum},
                {"couponPics", &M::couponPics},
                {"advertisingPics", &M::advertisingPics}};
    }
    // Every field but code and message is read from "resultCode.<field>".
    static platform::mapping::KeyTable replacedKeyFromPropertyName() {
        platform::mapping::KeyTable keys;
        // Example: "tel" is read from "resultCode.tel", while "code" and "message" keep their
        // top-level keys.
        for (const auto& property : properties())
            if (property.name() != "code" && property.name() != "message")
                keys.emplace(property.name(), "resultCode." + property.name());
        return keys;
    }
    // Without these entries the two arrays would not know which model class to build for each
    // element.
    static platform::mapping::ElementClassTable objectClassInArray() {
        return {{"advertisingPics", platform::mapping::ElementClass::of<AdvertisingPics>()},
                {"couponPics", platform::mapping::ElementClass::of<CouponPics>()}};
    }
};
