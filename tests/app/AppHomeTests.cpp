// One app per home: a second app on a home in use leaves it alone and says so; a home that cannot be used ends the
// app with a status of its own; taking the home cleans what writers killed mid-write left in it.

#include "app/AppMain.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/HomeLock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImageCache.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::FileManager;
using platform::HomeLock;

// Every file under `dir` with its contents.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = FileManager::readFile(entry.path().string()).value_or("<unreadable>");
    }
    return files;
}

// A process that holds the lock of `home` until it is killed.
pid_t holdInAnotherProcess(const std::string& home) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const HomeLock lock(home);
        const char held = lock.held() ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    (void)::read(ready[0], &held, 1);
    ::close(ready[0]);
    return held == 'y' ? child : -1;
}

void endProcess(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(AppHome, ASecondAppOnAHomeInUseSaysSoAndTouchesNothing) {
    for (const bool otherProcess : {false, true}) {
        SCOPED_TRACE(otherProcess ? "held by another process" : "held by another lock of this process");
        platform::EnvironmentScope scope;
        const std::string home = scope.home();
        FileManager::setAppHome(home);
        platform::UserDefaults::standard().setObject("zpw_login_accessToken", platform::Value("stored"));
        ASSERT_TRUE(platform::UserDefaults::standard().synchronize());

        std::optional<HomeLock> here;
        pid_t holder = -1;
        if (otherProcess) {
            holder = holdInAnotherProcess(home);
            ASSERT_GT(holder, 0);
        } else {
            here.emplace(home);
            ASSERT_TRUE(here->held());
        }
        const auto before = snapshot(home);
        const char* argv[] = {"merchant-app", "--script", "-"};
        testing::internal::CaptureStderr();
        const int status = AppMain::run(3, argv, "AppDelegate");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, AppMain::kHomeInUseStatus);
        EXPECT_NE(said.find("is in use by another merchant-app"), std::string::npos) << said;
        EXPECT_NE(said.find(home), std::string::npos) << said;
        EXPECT_EQ(snapshot(home), before);
        if (holder > 0) endProcess(holder);
        here.reset();
        // The lock is given back however its holder ended.
        EXPECT_TRUE(HomeLock(home).held());
    }
}

TEST(AppHome, AHomeThatCannotBeMadeEndsTheAppWithItsOwnStatus) {
    platform::EnvironmentScope scope;
    // A home under a file cannot be made, whoever runs the test.
    const std::string file = scope.home() + "/plain-file";
    ASSERT_TRUE(FileManager::writeFile(file, "not a folder", false));
    const std::string home = file + "/home";
    FileManager::setAppHome(home);
    const char* argv[] = {"merchant-app", "--script", "-"};
    testing::internal::CaptureStderr();
    const int status = AppMain::run(3, argv, "AppDelegate");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, AppMain::kHomeUnusableStatus);
    EXPECT_NE(status, AppMain::kHomeInUseStatus);
    EXPECT_NE(said.find("cannot lock the app home \"" + home + "\""), std::string::npos) << said;
}

// A picture-cache writer killed at random moments: after the restart the cache holds whole pictures only and no
// temporary file of its writes.
TEST(AppHome, TakingTheHomeRemovesThePictureCacheFilesOfAWriterKilledMidWrite) {
    platform::EnvironmentScope scope;
    const std::string home = scope.home();
    platform::media::ImageCache cache;
    const std::vector<std::uint8_t> picture(300000, 0x5a);
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (long i = 0;; ++i) cache.storeOnDisk("http://127.0.0.1/p" + std::to_string(i % 7) + ".png", picture);
        }
        // Real time: this checks what a kill leaves, not a timer.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + 7 * round));
        endProcess(child);
    }
    // And one such file whatever the timing of the kills above.
    const std::string leftOver = FileManager::appendingPathComponent(
        cache.diskDirectory(), "." + FileManager::lastPathComponent(cache.diskPath("http://127.0.0.1/q.png")) +
                                   ".tmp.99999.0");
    ASSERT_TRUE(FileManager::writeFile(leftOver, "half a picture", false));
    const auto lock = AppMain::lockHome(home, std::cerr);
    ASSERT_TRUE(lock.held());
    std::size_t pictures = 0;
    for (const auto& name : FileManager::contentsOfDirectory(cache.diskDirectory())) {
        EXPECT_FALSE(FileManager::isTemporaryFileName(name)) << name;
        EXPECT_EQ(FileManager::fileSize(FileManager::appendingPathComponent(cache.diskDirectory(), name)),
                  picture.size())
            << name;
        ++pictures;
    }
    EXPECT_LE(pictures, 7u);
}

}  // namespace
