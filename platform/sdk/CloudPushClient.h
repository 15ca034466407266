#pragma once
// Stand-in of the cloud push client: receives device tokens, launch options and notification payloads.
// There is no push service here; calls are recorded.

#include <string>

#include "platform/foundation/Value.h"

namespace platform::sdk {

class CloudPushClient {
public:
    // Name of the notification the client posts when an in-app message arrives.
    static constexpr const char* messageReceivedNotification = "CloudPushMessageReceivedNotification";

    static void registerDevice(const Value::Data& deviceToken);
    static void handleReceiveRemoteNotification(const Value& payload);
    static void handleLaunching(const Value& launchOptions);
    static std::string deviceId();
};

}  // namespace platform::sdk
