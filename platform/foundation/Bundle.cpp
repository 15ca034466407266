#include "platform/foundation/Bundle.h"

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Environment.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

struct LaunchInfoSlot {
    std::mutex mutex;
    Bundle::LaunchInfo info{"", "", "resources"};
};
LaunchInfoSlot& launchInfoSlot() {
    static LaunchInfoSlot slot;
    return slot;
}

std::string defaultResourcePath() {
    if (const char* env = std::getenv("MERCHANT_RESOURCES"); env && *env) return env;
    return Bundle::launchInfo().resourcePath;
}

}  // namespace

void Bundle::setLaunchInfo(LaunchInfo info) {
    auto& slot = launchInfoSlot();
    std::lock_guard lock(slot.mutex);
    slot.info = std::move(info);
}

Bundle::LaunchInfo Bundle::launchInfo() {
    auto& slot = launchInfoSlot();
    std::lock_guard lock(slot.mutex);
    return slot.info;
}

Bundle::Bundle() {
    const LaunchInfo info = launchInfo();
    shortVersion_ = info.shortVersion;
    buildVersion_ = info.buildVersion;
    resourcePath_ = defaultResourcePath();
}

Bundle& Bundle::main() { return Environment::current().get<Bundle>(); }

std::string Bundle::shortVersionString() const {
    std::lock_guard lock(mutex_);
    return shortVersion_;
}

std::string Bundle::buildVersion() const {
    std::lock_guard lock(mutex_);
    return buildVersion_;
}

void Bundle::setShortVersionString(std::string version) {
    std::lock_guard lock(mutex_);
    shortVersion_ = std::move(version);
}

void Bundle::setBuildVersion(std::string version) {
    std::lock_guard lock(mutex_);
    buildVersion_ = std::move(version);
}

std::optional<Value> Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    if (key == "CFBundleShortVersionString") return Value(shortVersionString());
    if (key == "CFBundleVersion") return Value(buildVersion());
    return std::nullopt;
}

std::string Bundle::resourcePath() const {
    std::lock_guard lock(mutex_);
    return resourcePath_;
}

void Bundle::setResourcePath(std::string path) {
    std::lock_guard lock(mutex_);
    resourcePath_ = path.empty() ? defaultResourcePath() : std::move(path);
}

std::optional<std::string> Bundle::findFile(const std::string& fileName) const {
    if (fileName.empty() || fileName.find('/') != std::string::npos) return std::nullopt;
    const fs::path root(resourcePath());
    std::error_code ec;
    if (fs::is_regular_file(root / fileName, ec)) return (root / fileName).string();
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    }
    return std::nullopt;
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view ext) const {
    std::string file(name);
    if (!ext.empty()) {
        if (ext.front() != '.') file += '.';
        file += ext;
    }
    if (auto p = findFile(file)) return p;
    // Images are stored at scale 2: "name" or "name.png" also finds "name@2x.png".
    if (ext.empty() || ext == "png" || ext == ".png" || ext == "jpg" || ext == ".jpg")
        if (file.find('@') == std::string::npos) return pathForImageResource(ext.empty() ? file : std::string(name));
    return std::nullopt;
}

std::optional<std::string> Bundle::pathForImageResource(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    const std::string base(name);
    if (fs::path(base).has_extension()) {
        const auto stem = fs::path(base).stem().string();
        const auto ext = fs::path(base).extension().string();
        if (auto p = findFile(stem + "@2x" + ext)) return p;
        if (auto p = findFile(base)) return p;
    }
    for (const char* suffix : {"@2x.png", ".png", "@2x.jpg", ".jpg"})
        if (auto p = findFile(base + suffix)) return p;
    return std::nullopt;
}

}  // namespace platform
