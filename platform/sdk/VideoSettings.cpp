#include "platform/sdk/VideoSettings.h"

#include <mutex>

#include "platform/sdk/SdkCallLog.h"

namespace platform::sdk {
namespace {
std::mutex directoryMutex;
std::string& directoryStorage() {
    static std::string directory;
    return directory;
}
}  // namespace

void VideoSettings::setDownloadDirectory(const std::string& path) {
    {
        std::lock_guard lock(directoryMutex);
        directoryStorage() = path;
    }
    SdkCallLog::shared().record({"video", "setDownloadDirectory", {path}});
}

std::string VideoSettings::downloadDirectory() {
    std::lock_guard lock(directoryMutex);
    return directoryStorage();
}

VideoSettings& VideoSettings::shared() {
    static VideoSettings instance;
    return instance;
}

void VideoSettings::initWith(const std::string& privateKey, const std::string& readToken,
                             const std::string& writeToken, const std::string& userId) {
    SdkCallLog::shared().record({"video", "init", {privateKey, readToken, writeToken, userId}});
}

void VideoSettings::reload() { SdkCallLog::shared().record({"video", "reload", {}}); }

}  // namespace platform::sdk
