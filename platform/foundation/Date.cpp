#include "platform/foundation/Date.h"

#include <atomic>
#include <chrono>

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {
struct VirtualEpoch {
    std::atomic<double> seconds{Date::kDefaultVirtualEpoch};
};
std::atomic<double>& virtualEpochSeconds() { return Environment::current().get<VirtualEpoch>().seconds; }
}  // namespace

double Date::now() {
    auto& loop = RunLoop::main();
    if (loop.isVirtual()) return virtualEpochSeconds().load() + loop.now();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Date::setVirtualEpoch(double secondsSince1970) { virtualEpochSeconds().store(secondsSince1970); }
double Date::virtualEpoch() { return virtualEpochSeconds().load(); }

}  // namespace platform
