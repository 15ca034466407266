#pragma once
// Base fixture for tests on the main run loop's virtual clock: each test runs in a fresh environment (the virtual
// clock at 0, an empty app home), popped after it. Fixtures with more to set up call these first / last.

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::ui {

class VirtualClockTest : public ::testing::Test {
protected:
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }

private:
    std::optional<EnvironmentScope> environment_;
};

}  // namespace platform::ui
