#include <gtest/gtest.h>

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

TEST(HomeLock, AHomeThatCannotBeMadeIsAFailureWithItsReason) {
    TempDir dir;
    ASSERT_TRUE(platform::FileManager::writeFile(dir.file("file"), "x", false));
    const HomeLock lock(dir.file("file/home"));
    EXPECT_EQ(lock.state(), HomeLock::State::Failed);
    EXPECT_FALSE(lock.reason().empty());
}
