// The app home is the owner's alone: what FileManager creates is 0700 (folders) and 0600 (files) whatever the
// umask, and secureAppHome() closes a home that an earlier version left readable, without following links.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"

using platform::FileManager;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0) return 07777;
    return info.st_mode & 07777;
}

class FileModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The most permissive umask: the modes must come from the code, not from the umask.
        previousMask = ::umask(0);
        FileManager::setAppHome(dir.file("home"));
    }
    void TearDown() override {
        ::umask(previousMask);
        FileManager::setAppHome("");
        platform::UserDefaults::reloadStandard();
    }
    TempDir dir;
    mode_t previousMask = 0;
};

TEST_F(FileModeTest, FoldersAndFilesAreCreatedForTheOwnerAlone) {
    const std::string documents = FileManager::documentsDirectory();
    EXPECT_EQ(modeOf(FileManager::homeDirectory()), 0700u);
    EXPECT_EQ(modeOf(documents), 0700u);
    EXPECT_EQ(modeOf(FileManager::cachesDirectory()), 0700u);
    EXPECT_EQ(modeOf(FileManager::libraryDirectory()), 0700u);
    ASSERT_TRUE(FileManager::createDirectory(documents + "/a/b", true));
    EXPECT_EQ(modeOf(documents + "/a"), 0700u);
    EXPECT_EQ(modeOf(documents + "/a/b"), 0700u);
    ASSERT_TRUE(FileManager::createDirectory(documents + "/c", false));
    EXPECT_EQ(modeOf(documents + "/c"), 0700u);

    for (const bool atomically : {true, false}) {
        const std::string file = documents + (atomically ? "/atomic.txt" : "/plain.txt");
        ASSERT_TRUE(FileManager::writeFile(file, "secret", atomically));
        EXPECT_EQ(modeOf(file), 0600u) << file;
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject("zpw_login_accessToken", platform::Value("encrypted"));
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(modeOf(platform::UserDefaults::standardFilePath()), 0600u);
    EXPECT_EQ(modeOf(FileManager::homeDirectory() + "/Library/Preferences"), 0700u);
}

TEST_F(FileModeTest, SecureAppHomeClosesAnOldHomeAndLeavesLinkedFilesAlone) {
    namespace fs = std::filesystem;
    const fs::path home = FileManager::homeDirectory();
    fs::create_directories(home / "Library/Preferences");
    fs::create_directories(home / "Library/Caches/images");
    const std::string outside = dir.file("outside.txt");
    ASSERT_TRUE(FileManager::writeFile(outside, "not the app's"));
    ::chmod(outside.c_str(), 0644);
    ASSERT_TRUE(FileManager::writeFile((home / "Library/Preferences/defaults.json").string(), "{}"));
    ASSERT_TRUE(FileManager::writeFile((home / "Library/Caches/images/1.png").string(), "png"));
    fs::create_symlink(outside, home / "link.txt");
    for (const auto& folder : {home, home / "Library", home / "Library/Preferences", home / "Library/Caches",
                               home / "Library/Caches/images"})
        ::chmod(folder.c_str(), 0755);
    ::chmod((home / "Library/Preferences/defaults.json").c_str(), 0644);
    ::chmod((home / "Library/Caches/images/1.png").c_str(), 0666);

    FileManager::secureAppHome();

    for (const auto& folder : {home, home / "Library", home / "Library/Preferences", home / "Library/Caches",
                               home / "Library/Caches/images"})
        EXPECT_EQ(modeOf(folder.string()), 0700u) << folder;
    EXPECT_EQ(modeOf((home / "Library/Preferences/defaults.json").string()), 0600u);
    EXPECT_EQ(modeOf((home / "Library/Caches/images/1.png").string()), 0600u);
    EXPECT_EQ(modeOf(outside), 0644u);  // a link is not followed out of the home
}

TEST_F(FileModeTest, SecureAppHomeClosesTheRealFolderOfAHomeReachedThroughLinks) {
    namespace fs = std::filesystem;
    // The home moved elsewhere and linked back, through two links.
    const fs::path real = dir.file("elsewhere/home");
    fs::create_directories(real / "Library/Preferences");
    ASSERT_TRUE(FileManager::writeFile((real / "Library/Preferences/defaults.json").string(), "{}"));
    for (const auto& folder : {real.parent_path(), real, real / "Library", real / "Library/Preferences"})
        ::chmod(folder.c_str(), 0755);
    ::chmod((real / "Library/Preferences/defaults.json").c_str(), 0644);
    fs::create_directory_symlink(real, dir.file("link-1"));
    fs::create_directory_symlink(dir.file("link-1"), dir.file("link-2"));
    FileManager::setAppHome(dir.file("link-2"));

    FileManager::secureAppHome();

    for (const auto& folder : {real, real / "Library", real / "Library/Preferences"})
        EXPECT_EQ(modeOf(folder.string()), 0700u) << folder;
    EXPECT_EQ(modeOf((real / "Library/Preferences/defaults.json").string()), 0600u);
    EXPECT_EQ(modeOf(dir.file("elsewhere")), 0755u);  // what holds the home is not the app's
}

TEST_F(FileModeTest, SecureAppHomeOnAMissingHomeDoesNothing) {
    FileManager::setAppHome(dir.file("never-made"));
    FileManager::secureAppHome();
    EXPECT_FALSE(FileManager::fileExists(dir.file("never-made")));
}

}  // namespace
