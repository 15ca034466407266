#include "platform/sdk/SdkCallLog.h"
#include "platform/foundation/Environment.h"

namespace platform::sdk {

SdkCallLog& SdkCallLog::shared() { return Environment::current().get<SdkCallLog>(); }

void SdkCallLog::record(SdkCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<SdkCall> SdkCallLog::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<SdkCall> SdkCallLog::callsOf(const std::string& sdk) const {
    std::lock_guard lock(mutex_);
    std::vector<SdkCall> out;
    for (const auto& c : calls_)
        if (c.sdk == sdk) out.push_back(c);
    return out;
}

void SdkCallLog::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace platform::sdk
