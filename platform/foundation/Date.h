#pragma once
// Wall-clock time. Under the run loop's virtual clock "now" is a fixed epoch plus the virtual time, so tests see
// the same dates on every run; under the real clock it is the system clock. Nothing else reads the system clock.

#include "platform/foundation/Value.h"

namespace platform {

class Date {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    static double now();
    static Value::Date nowDate() { return Value::Date{now()}; }

    // The wall-clock time that virtual time 0 stands for (default 2024-01-01 00:00:00 UTC).
    static void setVirtualEpoch(double secondsSince1970);
    static double virtualEpoch();
    static constexpr double kDefaultVirtualEpoch = 1704067200;
};

}  // namespace platform
