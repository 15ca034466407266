#pragma once
// One point of the reading chart: its x label and its count.

#include "platform/foundation/Object.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/PropertyTypes.h"

class ZPWMarketingCountModel : public platform::Object, public platform::mapping::Mappable {
    PLATFORM_MODEL(ZPWMarketingCountModel, platform::Object)

public:
    platform::mapping::Text time;
    platform::mapping::Text count;

    static platform::mapping::PropertyList properties() {
        using M = ZPWMarketingCountModel;
        return {{"time", &M::time}, {"count", &M::count}};
    }
};
