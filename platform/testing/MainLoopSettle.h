#pragma once
// Runs the main run loop's deferred work that is ready now, without moving the clock: what a person's input
// sets off (a tap's action, a typed character's checks) has happened when a driver call returns.

#include "platform/foundation/RunLoop.h"

namespace platform::testing {

inline void settleMainLoop() {
    // Bounded: work that keeps posting work must not hang a test.
    for (int i = 0; i < 1000 && RunLoop::main().runPending(); ++i) {
    }
}

}  // namespace platform::testing
