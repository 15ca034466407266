// The login data on disk: the app home and its files are the owner's alone after a fresh start and after a start
// on a home that an earlier version left readable by all, and no temporary file of the defaults survives a start.

#include "AppFixture.h"

#include <sys/stat.h>

#include <filesystem>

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
