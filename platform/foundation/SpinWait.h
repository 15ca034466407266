#pragma once
// Brief busy waiting for a hand-off between threads. Waking a sleeping thread costs tens of microseconds on a
// virtual machine (the wake-up goes through the hypervisor); a thread that expects work within a fraction of a
// millisecond watches for it instead, for a bounded time, and gives its core away to any thread that wants it.

#include <chrono>
#include <thread>

namespace platform {

// Calls ready() until it returns true or `until` passes; returns whether it did.
template <typename Ready>
bool spinUntil(std::chrono::steady_clock::time_point until, Ready&& ready) {
    for (unsigned turn = 1;; ++turn) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
#if defined(__x86_64__) || defined(__i386__)
        for (int i = 0; i < 32; ++i) __builtin_ia32_pause();
#endif
        // Now and then, let a thread that is ready to run on this core have it: on a busy machine the wait
        // then costs almost nothing.
        if (turn % 16 == 0) std::this_thread::yield();
    }
}

}  // namespace platform
