#pragma once
// Fixture of the tests that force the network reading: the main run loop on the virtual clock; afterwards the
// forced reading is lifted, observers removed and the run loop reset.

#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"

namespace testsupport {

class ReachabilityFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::RunLoop::main().useVirtualClock(); }
    void TearDown() override {
        platform::net::Reachability::setForcedStatus(std::nullopt);
        platform::NotificationCenter::defaultCenter().removeAllObservers();
        platform::RunLoop::main().reset();
    }
};

}  // namespace testsupport
