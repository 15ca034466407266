#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Log.h"

using platform::Log;

TEST(LogTest, CaptureCollectsTheLinesWrittenWhileItLives) {
    Log::write("before");
    {
        auto outer = Log::capture();
        Log::write("one");
        {
            auto inner = Log::capture();
            std::thread([] { Log::write("from a thread"); }).join();
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"from a thread"});
        }
        Log::write("manager start failed!");
        EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "from a thread", "manager start failed!"}));
        EXPECT_TRUE(outer.contains("start failed"));
        EXPECT_FALSE(outer.contains("before"));
        outer.clear();
        EXPECT_TRUE(outer.lines().empty());
        auto moved = std::move(outer);
        Log::write("after move");
        EXPECT_EQ(moved.lines(), std::vector<std::string>{"after move"});
    }
    Log::write("after");  // no capture left: nothing to collect, nothing breaks
}
