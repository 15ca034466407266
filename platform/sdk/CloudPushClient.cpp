#include "platform/sdk/CloudPushClient.h"

#include <cstdio>

#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {

void CloudPushClient::registerDevice(const Value::Data& deviceToken) {
    std::string hex;
    for (auto byte : deviceToken) {
        char buf[3];
        std::snprintf(buf, sizeof buf, "%02x", byte);
        hex += buf;
    }
    SdkCallLog::shared().record({"push", "registerDevice", {hex}});
}

void CloudPushClient::handleReceiveRemoteNotification(const Value& payload) {
    SdkCallLog::shared().record({"push", "handleReceiveRemoteNotification", {payload.toJsonText()}});
}

void CloudPushClient::handleLaunching(const Value& launchOptions) {
    SdkCallLog::shared().record({"push", "handleLaunching", {launchOptions.toJsonText()}});
}

std::string CloudPushClient::deviceId() { return "stand-in-device"; }

}  // namespace platform::sdk
