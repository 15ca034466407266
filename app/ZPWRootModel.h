#pragma once
// The answer to the version check "base/appversion": the envelope's code and message and the offered update
// from "resultCode". It is a view-model class filled by the model mapper like the answer models.

#include "common/BaseViewModel.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/PropertyTypes.h"

class ZPWRootModel : public BaseViewModel, public platform::mapping::Mappable {
    PLATFORM_MODEL(ZPWRootModel, BaseViewModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    // The address to open for the update.
    platform::mapping::Text path;
    platform::mapping::Number size;
    // "yes" in any letter case when an update is offered.
    platform::mapping::Text update;
    // The text of the update alert.
    platform::mapping::Text update_log;
    platform::mapping::Number versionCode;
    platform::mapping::Text versionName;

    static platform::mapping::PropertyList properties() {
        using M = ZPWRootModel;
        return {{"code", &M::code},     {"message", &M::message},         {"path", &M::path},
                {"size", &M::size},     {"update", &M::update},           {"update_log", &M::update_log},
                {"versionCode", &M::versionCode}, {"versionName", &M::versionName}};
    }
    static platform::mapping::KeyTable replacedKeyFromPropertyName() {
        return {{"path", "resultCode.path"},
                {"size", "resultCode.size"},
                {"update", "resultCode.update"},
                {"update_log", "resultCode.update_log"},
                {"versionCode", "resultCode.versionCode"},
                {"versionName", "resultCode.versionName"}};
    }
};
