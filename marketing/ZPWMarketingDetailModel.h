#pragma once
// One reader of the published ad: when it was read and by whom. The answer's "id" fills `aid`.

#include "platform/foundation/Object.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/PropertyTypes.h"

class ZPWMarketingDetailModel : public platform::Object, public platform::mapping::Mappable {
    PLATFORM_MODEL(ZPWMarketingDetailModel, platform::Object)

public:
    platform::mapping::Text add_time;
    platform::mapping::Text aid;
    platform::mapping::Text nickname;

    static platform::mapping::PropertyList properties() {
        using M = ZPWMarketingDetailModel;
        return {{"add_time", &M::add_time}, {"aid", &M::aid}, {"nickname", &M::nickname}};
    }
    static platform::mapping::KeyTable replacedKeyFromPropertyName() { return {{"aid", "id"}}; }
};
