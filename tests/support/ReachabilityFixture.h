#pragma once
// Fixture of the tests that force the network reading: each test runs in a fresh environment (the main run loop
// on the virtual clock, no forced reading, no observers), popped afterwards.

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"

namespace testsupport {

class ReachabilityFixture : public ::testing::Test {
protected:
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }

private:
    std::optional<platform::EnvironmentScope> environment_;
};

}  // namespace testsupport
