#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/HomeLock.h"

using platform::HomeLock;

TEST(HomeLock, OneHolderAtATimeAndTheHomeIsFreeWhenItEnds) {
    TempDir dir;
    const std::string home = dir.file("new/home");
    {
        HomeLock first(home);
        EXPECT_EQ(first.state(), HomeLock::State::Held);
        EXPECT_TRUE(platform::FileManager::isDirectory(home));
        EXPECT_EQ(first.path(), home + "/.lock");
        const HomeLock second(home);
        EXPECT_EQ(second.state(), HomeLock::State::InUse);
        // A moved lock still holds the home.
        HomeLock moved(std::move(first));
        EXPECT_TRUE(moved.held());
        EXPECT_EQ(HomeLock(home).state(), HomeLock::State::InUse);
    }
    EXPECT_TRUE(HomeLock(home).held());
}

// The lock travels with the value: the value it was moved from (constructed or assigned) ends without giving the
// home back, as a lock returned from the function that took it does.
TEST(HomeLock, AMovedLockKeepsTheHomeAfterTheValueItCameFromEnds) {
    TempDir dir;
    const std::string home = dir.file("home");
    const std::string other = dir.file("other");
    std::optional<HomeLock> kept;
    HomeLock assigned(other);
    {
        HomeLock taken(home);
        ASSERT_TRUE(taken.held());
        kept.emplace(std::move(taken));
        HomeLock second(other + "-2");
        ASSERT_TRUE(second.held());
        assigned = std::move(second);
    }
    EXPECT_TRUE(kept->held());
    EXPECT_EQ(HomeLock(home).state(), HomeLock::State::InUse);
    EXPECT_TRUE(assigned.held());
    EXPECT_EQ(HomeLock(other + "-2").state(), HomeLock::State::InUse);
    // The home the assigned value held before is free again.
    EXPECT_TRUE(HomeLock(other).held());
}

TEST(HomeLock, AHomeThatCannotBeMadeIsAFailureWithItsReason) {
    TempDir dir;
    ASSERT_TRUE(platform::FileManager::writeFile(dir.file("file"), "x", false));
    const HomeLock lock(dir.file("file/home"));
    EXPECT_EQ(lock.state(), HomeLock::State::Failed);
    EXPECT_FALSE(lock.reason().empty());
}
