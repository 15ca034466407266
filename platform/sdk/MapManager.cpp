#include "platform/sdk/MapManager.h"

#include <atomic>

#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {
namespace {
std::atomic<bool> startShouldFail{false};
}

bool MapManager::start(const std::string& key, std::weak_ptr<MapGeneralDelegate> delegate) {
    SdkCallLog::shared().record({"map", "start", {key, delegate.expired() ? "none" : "delegate"}});
    started_ = !startShouldFail.load();
    return started_;
}

void MapManager::setStartShouldFail(bool fail) { startShouldFail = fail; }

void MapView::willForeground() { SdkCallLog::shared().record({"map", "willForeground", {}}); }
void MapView::willBackground() { SdkCallLog::shared().record({"map", "willBackground", {}}); }

}  // namespace platform::sdk
