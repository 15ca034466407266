#include "platform/sdk/CloudPushClient.h"

#include "platform/crypto/Digest.h"
#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {

void CloudPushClient::registerDevice(const Value::Data& deviceToken) {
    SdkCallLog::shared().record({"push", "registerDevice", {crypto::Digest::hex(deviceToken)}});
}

void CloudPushClient::handleReceiveRemoteNotification(const Value& payload) {
    SdkCallLog::shared().record({"push", "handleReceiveRemoteNotification", {payload.toJsonText()}});
}

void CloudPushClient::handleLaunching(const Value& launchOptions) {
    SdkCallLog::shared().record({"push", "handleLaunching", {launchOptions.toJsonText()}});
}

std::string CloudPushClient::deviceId() { return "stand-in-device"; }

}  // namespace platform::sdk
