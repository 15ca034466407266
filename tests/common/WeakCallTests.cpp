// Handlers made by weakCall reach their owner only while it lives, with the arguments the call takes.

#include "common/WeakCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Owner {
    std::vector<std::string> calls;
    void plain() { calls.push_back("plain"); }
    void withText(const std::string& text) { calls.push_back("text:" + text); }
};

TEST(WeakCallTest, CallsTheLivingOwnerWithTheArgumentsItTakes) {
    auto owner = std::make_shared<Owner>();
    std::function<void()> plain = weakCall(owner, &Owner::plain);
    std::function<void(const std::string&)> withText = weakCall(owner, &Owner::withText);
    // A handler given more than the call takes drops the rest (a count-down's tick, a sender nobody reads).
    std::function<void(const std::string&, int)> dropping = weakCall(owner, &Owner::plain);
    std::function<void(int)> lambda =
        weakCall(owner, [](Owner& self, int n) { self.calls.push_back(std::to_string(n)); });
    plain();
    withText("a");
    dropping("b", 1);
    lambda(7);
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"plain", "text:a", "plain", "7"}));
}

TEST(WeakCallTest, NeitherKeepsNorReachesAReleasedOwner) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = owner;
    bool reached = false;
    std::function<void()> handler = weakCall(owner, [&reached](Owner&) { reached = true; });
    owner.reset();
    EXPECT_TRUE(watch.expired());
    handler();
    EXPECT_FALSE(reached);
}

}  // namespace
