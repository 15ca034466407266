#pragma once
// Waiting for what another thread changes without posting to the main loop (a server thread's flag, the sound
// device's state): RunLoop::runUntil looks at its condition only when a task arrives or its time is up, so this
// runs the loop in slices of a millisecond and looks after each.

#include <chrono>
#include <functional>

#include "platform/foundation/RunLoop.h"

namespace testsupport {

inline bool eventually(const std::function<bool()>& condition, double realTimeoutSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeoutSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (platform::RunLoop::main().runUntil(condition, 0.001)) return true;
    }
    return condition();
}

}  // namespace testsupport
