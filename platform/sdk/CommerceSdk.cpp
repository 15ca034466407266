#include "platform/sdk/CommerceSdk.h"

#include <atomic>
#include <string>

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {
namespace {
struct CommerceSdkSwitches {
    std::atomic<bool> initShouldFail{false};
};
std::atomic<bool>& initShouldFailFlag() { return Environment::current().get<CommerceSdkSwitches>().initShouldFail; }
}  // namespace

void CommerceSdk::setEnvironment(int environment) {
    SdkCallLog::shared().record({"commerce", "setEnvironment", {std::to_string(environment)}});
}

void CommerceSdk::setCloudPushEnabled(bool enabled) {
    SdkCallLog::shared().record({"commerce", "setCloudPushEnabled", {enabled ? "YES" : "NO"}});
}

void CommerceSdk::asyncInit(std::function<void()> success, std::function<void(const platform::Error&)> failure) {
    SdkCallLog::shared().record({"commerce", "asyncInit", {}});
    const bool fails = initShouldFailFlag().load();
    RunLoop::main().async([fails, success = std::move(success), failure = std::move(failure)] {
        if (!fails) {
            if (success) success();
        } else if (failure) {
            failure(platform::Error("platform.sdk.commerce", -1, "initialisation failed"));
        }
    });
}

void CommerceSdk::setInitShouldFail(bool fail) { initShouldFailFlag() = fail; }

}  // namespace platform::sdk
