#pragma once
// Base fixture for tests on the main run loop's virtual clock: a fresh run loop on the virtual clock before each
// test, emptied and back on the real clock after. Fixtures with more to set up call these first / last.

#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

namespace platform::ui {

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock();
    }
    void TearDown() override {
        RunLoop::main().reset();
        RunLoop::main().useRealClock();
    }
};

}  // namespace platform::ui
