// The login data on disk: the app home and its files are the owner's alone after a fresh start and after a start
// on a home that an earlier version left readable by all, and no temporary file of the defaults survives a start.
// On a full disk a logout still takes the login off it, and a login that cannot be kept is said.

#include "AppFixture.h"
#include "app/ZPWTableBarController.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using acceptance::AppTest;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& path) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return 07777;
    return info.st_mode & 07777;
}

// Every folder and regular file under `home`, the home included, with a mode outside `folder`/`file`.
std::vector<std::string> tooOpen(const fs::path& home) {
    std::vector<std::string> out;
    if ((modeOf(home) & ~0700u) != 0) out.push_back(home.string());
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const auto type = entry.symlink_status().type();
        const mode_t allowed = type == fs::file_type::directory ? 0700 : 0600;
        if ((modeOf(entry.path()) & ~allowed) != 0) out.push_back(entry.path().string());
    }
    return out;
}

class StoredDataTest : public AppTest {};

}  // namespace

TEST_F(StoredDataTest, FreshStartAndLoginKeepTheHomeForTheOwnerAlone) {
    const mode_t previous = ::umask(022);
    launchPastGuide();
    settle();
    ASSERT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
    const auto login = fillLogin("13800000000", "123456");
    ASSERT_TRUE(login);
    driver.tap(login);
    settle();
    ASSERT_TRUE(loggedIn());
    const fs::path home = platform::FileManager::homeDirectory();
    EXPECT_EQ(modeOf(home), 0700u);
    EXPECT_EQ(modeOf(platform::UserDefaults::standardFilePath()), 0600u);
    EXPECT_EQ(tooOpen(home), std::vector<std::string>{});
    ::umask(previous);
}

TEST_F(StoredDataTest, StartOnAnOldReadableHomeClosesItKeepsTheSessionAndDropsLeftOverTemporaryFiles) {
    std::string leftOver;
    launchPastGuide([&] {
        storeLoginData();
        // What an earlier version left: everything readable by all, and a write that a kill cut short.
        const fs::path file = platform::UserDefaults::standardFilePath();
        leftOver = (file.parent_path() / ".defaults.json.tmp.4242.0").string();
        platform::FileManager::writeFile(leftOver, "{\"zpw_login_accessToken\":\"half\"}", false);
        const fs::path home = platform::FileManager::homeDirectory();
        ::chmod(home.c_str(), 0755);
        for (const auto& entry : fs::recursive_directory_iterator(home))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        platform::UserDefaults::reloadStandard();
    });
    settle();
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"ZPWRootViewController", "ZPWTableBarController"}));
    EXPECT_EQ(tooOpen(platform::FileManager::homeDirectory()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(leftOver));
}

namespace {

using platform::FileManager;

class FullDiskTest : public AppTest {
protected:
    // A new start on the files the last run left in its preferences folder.
    void restart() {
        const fs::path folder = fs::path(platform::UserDefaults::standardFilePath()).parent_path();
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& name : FileManager::contentsOfDirectory(folder.string()))
            files.emplace_back(name, FileManager::readFile((folder / name).string()).value_or(""));
        launch([files] {
            const fs::path there = fs::path(platform::UserDefaults::standardFilePath()).parent_path();
            FileManager::createDirectory(there.string(), true);
            for (const auto& [name, contents] : files) FileManager::writeFile((there / name).string(), contents);
            platform::UserDefaults::reloadStandard();
        });
        settle();
    }
    // Signed in from before, on the settings screen.
    void openSettings() {
        launchPastGuide([] { storeLoginData(); });
        settle();
        ASSERT_TRUE(driver.tapText("我的"));
        settle();
        ASSERT_TRUE(driver.tap(driver.findByText("账号: 13800000000"))) << driver.topScreenClass();
        driver.advance(0.5);
        settle();
        ASSERT_EQ(driver.topScreenClass(), "ZPWSettingViewController");
    }
    // "退出登录" tapped with the disk as `fault` makes it: the tip it shows, and the screen on top 2.1 s later.
    struct Logout {
        std::optional<std::string> tip;
        std::string screenAfter;
    };
    Logout logoutOn(FileManager::SimulatedFault fault) {
        FileManager::simulateFault(fault);
        for (const auto& view : driver.findAllByText("退出登录"))
            if (std::dynamic_pointer_cast<platform::ui::Button>(view)) driver.tap(view);
        settle();
        Logout out{driver.tipText(), {}};
        driver.advance(2.1);
        settle();
        out.screenAfter = driver.topScreenClass();
        return out;
    }
};

}  // namespace

TEST_F(FullDiskTest, ALogoutOnAFullDiskSucceedsAndTheNextStartIsSignedOut) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const auto logout = logoutOn(FileManager::SimulatedFault::Full);
    EXPECT_EQ(logout.tip, "退出成功!");
    EXPECT_EQ(logout.screenAfter, "ZPWStartLoginViewController");

    restart();
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
}

TEST_F(FullDiskTest, ALogoutThatCannotTakeTheLoginOffTheDeviceSaysSoAndStays) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const auto refused = logoutOn(FileManager::SimulatedFault::ReadOnly);
    EXPECT_EQ(refused.tip, "退出失败,请稍后再试");
    EXPECT_EQ(refused.screenAfter, "ZPWSettingViewController");

    // Tried again with the disk back: whatever the server says of a login it ended already, the logout ends.
    driver.advance(1);  // the tip is gone
    const auto again = logoutOn(FileManager::SimulatedFault::None);
    EXPECT_NE(again.tip, "退出失败,请稍后再试");
    EXPECT_EQ(again.screenAfter, "ZPWStartLoginViewController");
    restart();
    EXPECT_FALSE(loggedIn());
}

TEST_F(FullDiskTest, ALoginOnAFullDiskIsSaidAndTheSessionGoesOnForThisRunOnly) {
    launchPastGuide();
    settle();
    FileManager::simulateFault(FileManager::SimulatedFault::Full);
    const auto login = fillLogin("13800000000", "123456");
    ASSERT_TRUE(login);
    driver.tap(login);
    settle();
    EXPECT_EQ(driver.tipText(), "登录信息无法保存到本机");
    EXPECT_TRUE(loggedIn());
    driver.advance(1.2);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWTableBarController>(driver.keyWindow()->rootViewController()));
    EXPECT_EQ(driver.tipText(), "登录信息无法保存到本机");

    restart();
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(driver.topScreenClass(), "ZPWStartLoginViewController");
}
