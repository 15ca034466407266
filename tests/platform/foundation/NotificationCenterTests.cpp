#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

using platform::Notification;
using platform::NotificationCenter;
using platform::Object;
using platform::ObserverToken;

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> calls;
    NotificationCenter::Handler record(std::string who) {
        return [this, who](const Notification&) { calls.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, DeliversNameObjectAndUserInfo) {
    Notification seen;
    center.addObserver("N", nullptr, [&](const Notification& n) { seen = n; });
    auto sender = std::make_shared<Object>();
    center.post("N", sender, {{"code", 200101}});
    EXPECT_EQ(seen.name, "N");
    EXPECT_EQ(seen.object, sender);
    EXPECT_EQ(seen.userInfo.at("code").integer(), 200101);
    center.post("Other");
    EXPECT_EQ(seen.name, "N");
}

TEST_F(NotificationCenterTest, SenderFilterComparesIdentity) {
    auto a = std::make_shared<Object>();
    auto b = std::make_shared<Object>();
    center.addObserver("N", nullptr, record("any"));
    center.addObserver("N", a, record("a"));
    struct Case {
        std::shared_ptr<Object> object;
        std::vector<std::string> expected;
    };
    for (const auto& c : std::vector<Case>{{a, {"any", "a"}}, {b, {"any"}}, {nullptr, {"any"}}}) {
        calls.clear();
        center.post("N", c.object);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(NotificationCenterTest, ObserverOfADestroyedSenderIsNeverCalled) {
    auto sender = std::make_shared<Object>();
    center.addObserver("N", sender, record("filtered"));
    sender.reset();
    center.post("N", std::make_shared<Object>());
    center.post("N");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ObserverWhoseOwnerWasDestroyedIsNeverCalled) {
    auto owner = std::make_shared<int>(1);
    center.addObserver(owner, "N", nullptr, record("owned"));
    center.post("N");
    EXPECT_EQ(calls.size(), 1u);
    owner.reset();
    center.post("N");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(center.observerCount(), 0u);

    std::weak_ptr<int> expired;
    EXPECT_FALSE(center.addObserver(expired, "N", nullptr, record("never")));
    center.post("N");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, OwnerDestroyedDuringAPostStopsItsObserver) {
    auto owner = std::make_shared<int>(1);
    center.addObserver("N", nullptr, [&](const Notification&) {
        calls.push_back("first");
        owner.reset();
    });
    center.addObserver(owner, "N", nullptr, record("owned"));
    center.post("N");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(NotificationCenterTest, RemovingAndAddingDuringAPost) {
    ObserverToken second;
    ObserverToken self;
    center.addObserver("N", nullptr, [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(second);
        center.addObserver("N", nullptr, record("added"));  // not called for this post
    });
    second = center.addObserver("N", nullptr, record("second"));
    self = center.addObserver("N", nullptr, [&](const Notification&) {
        calls.push_back("self");
        center.removeObserver(self);
    });
    center.post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    center.removeObserver(second);  // already gone: no effect
    center.post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(NotificationCenterTest, RemoveObserverStopsDelivery) {
    auto token = center.addObserver("N", nullptr, record("x"));
    EXPECT_TRUE(token);
    center.removeObserver(token);
    center.removeObserver(ObserverToken{});
    center.post("N");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
