#pragma once
// The SDK stand-ins record every call with its arguments, so runs and tests can see what the app asked of them.

#include <mutex>
#include <string>
#include <vector>

namespace platform::sdk {

struct SdkCall {
    std::string sdk;        // "map", "video", "push"
    std::string operation;  // e.g. "start"
    std::vector<std::string> arguments;
};

class SdkCallLog {
public:
    static SdkCallLog& shared();
    void record(SdkCall call);
    std::vector<SdkCall> calls() const;
    std::vector<SdkCall> callsOf(const std::string& sdk) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<SdkCall> calls_;
};

}  // namespace platform::sdk
