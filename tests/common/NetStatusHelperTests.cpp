/*
 * Checks the number codes NetStatusHelper gives for network readings: 10000 for no network, 10001
 * for WiFi and 10002 for WWAN. The fixture lets a test force the reachability status. getNetStatus
 * reads that status and stores it in netStatus. After startNotifier, each forced change is posted
 * as kNetChangedNotification with a null object and the code under "netstatus".
 */
#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "tests/support/ReachabilityFixture.h"

using platform::NotificationCenter;
using platform::Value;
using platform::net::Reachability;
using Status = platform::net::Reachability::Status;

namespace {

using NetStatusHelperTest = testsupport::ReachabilityFixture;

TEST_F(NetStatusHelperTest, StartsWithoutNetworkAndIsSharedOnce) {
    // A new helper reports 10000 before any reading is taken, and sharedInstance returns the same
    // object on every call.
    EXPECT_EQ(std::make_shared<NetStatusHelper>()->netStatus(), 10000);
    EXPECT_EQ(NetStatusHelper::sharedInstance(), NetStatusHelper::sharedInstance());
}

TEST_F(NetStatusHelperTest, GetNetStatusMapsEveryReading) {
    auto helper = std::make_shared<NetStatusHelper>();
    const std::pair<Status, long> cases[] = {
        {Status::ReachableViaWiFi, 10001},
        {Status::ReachableViaWWAN, 10002},
        {Status::NotReachable, 10000},  // a lost connection is reported, not the earlier reading
        {Status::ReachableViaWWAN, 10002},
    };
    // Each reading is checked through both the return value and the stored netStatus, so a stale
    // stored value would fail the next case.
    for (const auto& [status, number] : cases) {
        Reachability::setForcedStatus(status);
        EXPECT_EQ(helper->getNetStatus(), number);
        EXPECT_EQ(helper->netStatus(), number);
    }
}

TEST_F(NetStatusHelperTest, ChangesSeenByTheNotifierAreAnnounced) {
    Reachability::setForcedStatus(Status::NotReachable);
    auto helper = std::make_shared<NetStatusHelper>();
    std::vector<Value> announced;
    NotificationCenter::defaultCenter().addObserver(NetStatusHelper::kNetChangedNotification, nullptr,
                                                    [&](const platform::Notification& n) {
                                                        EXPECT_EQ(n.object, nullptr);
                                                        announced.push_back(n.userInfo.at("netstatus"));
                                                    });
    helper->startNotifier();
    // Each forced change reaches the notifier, so three changes give three notifications in order,
    // and the stored status ends at the last one.
    for (Status status : {Status::ReachableViaWiFi, Status::ReachableViaWWAN, Status::NotReachable}) {
        Reachability::setForcedStatus(status);
    }
    EXPECT_EQ(announced, (std::vector<Value>{10001, 10002, 10000}));
    EXPECT_EQ(helper->netStatus(), 10000);
}

}  // namespace
