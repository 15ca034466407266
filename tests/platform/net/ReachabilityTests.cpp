/*
 * Tests Reachability through its forced status, which replaces the interfaces' real state. A
 * started monitor posts the changed notification with itself as the object for each change of
 * status. It shows nothing before it is started or after it is stopped. While notifying, it keeps
 * itself alive until stopNotifier.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ReachabilityFixture.h"

using platform::NotificationCenter;
using platform::RunLoop;
using platform::net::Reachability;
using Status = platform::net::Reachability::Status;

namespace {

using ReachabilityTest = testsupport::ReachabilityFixture;

TEST_F(ReachabilityTest, ForcedStatusOverridesTheInterfaces) {
    auto monitor = Reachability::reachabilityWithHostName("www.example.com");
    for (Status status : {Status::NotReachable, Status::ReachableViaWiFi, Status::ReachableViaWWAN}) {
        // Each forced status is reported as it is, whatever the interfaces say.
        Reachability::setForcedStatus(status);
        EXPECT_EQ(monitor->currentReachabilityStatus(), status);
    }
    // Clearing the forced status falls back to the interfaces' own status.
    Reachability::setForcedStatus(std::nullopt);
    EXPECT_EQ(monitor->currentReachabilityStatus(), Reachability::interfaceStatus());
}

TEST_F(ReachabilityTest, StartedMonitorPostsEachChangeOnceWithItselfAsObject) {
    Reachability::setForcedStatus(Status::ReachableViaWiFi);
    auto monitor = Reachability::reachabilityWithHostName("www.example.com");
    std::vector<Status> seen;
    NotificationCenter::defaultCenter().addObserver(
        platform::net::kReachabilityChangedNotification, nullptr, [&](const platform::Notification& n) {
            auto sender = std::dynamic_pointer_cast<Reachability>(n.object);
            ASSERT_EQ(sender, monitor);
            seen.push_back(sender->currentReachabilityStatus());
        });
    // A change before startNotifier posts nothing.
    Reachability::setForcedStatus(Status::NotReachable);  // not started yet: nothing
    EXPECT_TRUE(monitor->startNotifier());
    // A second start on a running monitor returns false.
    EXPECT_FALSE(monitor->startNotifier());
    Reachability::setForcedStatus(Status::NotReachable);  // no change
    Reachability::setForcedStatus(Status::ReachableViaWWAN);
    Reachability::setForcedStatus(Status::NotReachable);
    // After three poll intervals on the virtual clock, exactly the two real changes have been
    // posted, in order. Repeating NotReachable added nothing.
    RunLoop::main().advance(Reachability::kPollInterval * 3);
    EXPECT_EQ(seen, (std::vector<Status>{Status::ReachableViaWWAN, Status::NotReachable}));
    monitor->stopNotifier();
    // Once stopped, a further change posts nothing and no timer is left on the loop.
    Reachability::setForcedStatus(Status::ReachableViaWiFi);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}

// The caller's reference ends with the block, but a notifying monitor keeps itself alive.
// stopNotifier drops the last reference.
TEST_F(ReachabilityTest, NotifyingMonitorKeepsItselfAliveUntilStopped) {
    std::weak_ptr<Reachability> weak;
    {
        auto monitor = Reachability::reachabilityWithHostName("www.example.com");
        monitor->startNotifier();
        weak = monitor;
    }
    ASSERT_FALSE(weak.expired());
    weak.lock()->stopNotifier();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
