#include "platform/sdk/MapManager.h"

#include <atomic>

#include "platform/foundation/Environment.h"
#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {
namespace {
struct MapManagerSwitches {
    std::atomic<bool> startShouldFail{false};
};
std::atomic<bool>& startShouldFailFlag() { return Environment::current().get<MapManagerSwitches>().startShouldFail; }
}  // namespace

bool MapManager::start(const std::string& key, std::weak_ptr<MapGeneralDelegate> delegate) {
    SdkCallLog::shared().record({"map", "start", {key, delegate.expired() ? "none" : "delegate"}});
    started_ = !startShouldFailFlag().load();
    return started_;
}

void MapManager::setStartShouldFail(bool fail) { startShouldFailFlag() = fail; }

void MapView::willForeground() { SdkCallLog::shared().record({"map", "willForeground", {}}); }
void MapView::willBackground() { SdkCallLog::shared().record({"map", "willBackground", {}}); }

}  // namespace platform::sdk
