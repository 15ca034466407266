#include "platform/foundation/Date.h"

#include <atomic>
#include <chrono>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {
std::atomic<double> gVirtualEpoch{Date::kDefaultVirtualEpoch};
}

double Date::now() {
    auto& loop = RunLoop::main();
    if (loop.isVirtual()) return gVirtualEpoch.load() + loop.now();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Date::setVirtualEpoch(double secondsSince1970) { gVirtualEpoch.store(secondsSince1970); }
double Date::virtualEpoch() { return gVirtualEpoch.load(); }

}  // namespace platform
