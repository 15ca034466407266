#pragma once
// Stand-in of the e-commerce SDK: an environment setting, its cloud-push integration switch and an asynchronous
// initialisation that reports success or failure on the main run loop. Calls are recorded.

#include <functional>

#include "platform/foundation/Error.h"

namespace platform::sdk {

class CommerceSdk {
public:
    static void setEnvironment(int environment);
    static void setCloudPushEnabled(bool enabled);
    // Reports on the main run loop: success, or failure with an error when setInitShouldFail is on.
    static void asyncInit(std::function<void()> success, std::function<void(const platform::Error&)> failure);

    static void setInitShouldFail(bool fail);
};

}  // namespace platform::sdk
