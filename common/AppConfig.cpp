#include "common/AppConfig.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include "platform/foundation/Environment.h"

namespace {

struct AppConfigOverrides {
    std::mutex mutex;
    std::optional<std::string> business;
    std::optional<std::string> image;
};

AppConfigOverrides& overrides() { return platform::Environment::current().get<AppConfigOverrides>(); }

std::string withTrailingSlash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

std::string resolve(const std::optional<std::string>& override, const char* variable, const char* fallback) {
    if (override) return *override;
    const char* fromEnvironment = std::getenv(variable);
    return withTrailingSlash(fromEnvironment && *fromEnvironment ? fromEnvironment : fallback);
}

void store(std::optional<std::string>& slot, const std::string& url) {
    if (url.empty()) {
        slot.reset();
    } else {
        slot = withTrailingSlash(url);
    }
}

}  // namespace

std::string AppConfig::businessBaseUrl() {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    return resolve(o.business, "MERCHANT_API_BASE", kDefaultBusinessBaseUrl);
}

std::string AppConfig::imageBaseUrl() {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    return resolve(o.image, "MERCHANT_IMAGE_BASE", kDefaultImageBaseUrl);
}

void AppConfig::setBusinessBaseUrl(const std::string& url) {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    store(o.business, url);
}

void AppConfig::setImageBaseUrl(const std::string& url) {
    auto& o = overrides();
    std::lock_guard lock(o.mutex);
    store(o.image, url);
}
