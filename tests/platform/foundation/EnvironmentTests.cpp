#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Environment.h"

namespace {

using platform::Environment;

struct Older {
    int value = 7;
};

// Made after Older, so it ends first; its destructor reaches back for Older, which is still there.
struct UsesOlder {
    ~UsesOlder() { seen = Environment::current().get<Older>().value; }
    static inline int seen = 0;
};

// Made before Late, so it ends after it; its destructor reaches for Late, which is gone by then.
struct ReachesForGone {
    ~ReachesForGone();
};
struct Late {};
ReachesForGone::~ReachesForGone() { Environment::current().get<Late>(); }

TEST(Environment, AMemberEndingReadsTheMembersMadeBeforeIt) {
    {
        platform::EnvironmentScope scope({.virtualClock = false, .temporaryHome = false});
        Environment::current().get<Older>().value = 9;
        Environment::current().get<UsesOlder>();
    }
    EXPECT_EQ(UsesOlder::seen, 9);
}

TEST(EnvironmentDeathTest, AMemberAskedForOnceItIsGoneEndsTheProcessByName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            platform::EnvironmentScope scope({.virtualClock = false, .temporaryHome = false});
            Environment::current().get<ReachesForGone>();
            Environment::current().get<Late>();
        },
        "Late.*was asked for while the environment was being destroyed");
}

TEST(Environment, ASharedMemberHeldWeaklyExpiresWithItsEnvironment) {
    std::weak_ptr<Older> weak;
    {
        platform::EnvironmentScope scope({.virtualClock = false, .temporaryHome = false});
        auto shared = Environment::current().share<Older>();
        EXPECT_EQ(shared.get(), &Environment::current().get<Older>());
        weak = shared;
    }
    EXPECT_TRUE(weak.expired());
}

}  // namespace
