#include "platform/sdk/VideoSettings.h"

#include <mutex>

#include "platform/foundation/Environment.h"
#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {
namespace {
struct VideoDownloadDirectory {
    std::mutex mutex;
    std::string path;
};
VideoDownloadDirectory& downloadDirectorySlot() { return Environment::current().get<VideoDownloadDirectory>(); }
}  // namespace

void VideoSettings::setDownloadDirectory(const std::string& path) {
    {
        auto& slot = downloadDirectorySlot();
        std::lock_guard lock(slot.mutex);
        slot.path = path;
    }
    SdkCallLog::shared().record({"video", "setDownloadDirectory", {path}});
}

std::string VideoSettings::downloadDirectory() {
    auto& slot = downloadDirectorySlot();
    std::lock_guard lock(slot.mutex);
    return slot.path;
}

VideoSettings& VideoSettings::shared() {
    return Environment::current().get<VideoSettings>();
}

void VideoSettings::initWith(const std::string& privateKey, const std::string& readToken,
                             const std::string& writeToken, const std::string& userId) {
    SdkCallLog::shared().record({"video", "init", {privateKey, readToken, writeToken, userId}});
}

void VideoSettings::reload() { SdkCallLog::shared().record({"video", "reload", {}}); }

}  // namespace platform::sdk
