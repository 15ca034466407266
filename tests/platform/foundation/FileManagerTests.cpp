#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/foundation/FileManager.h"

using platform::Error;
using platform::FileManager;

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { FileManager::setAppHome(dir.path); }
    void TearDown() override {
        FileManager::simulateFault(FileManager::SimulatedFault::None);
        FileManager::setAppHome("");
    }
    TempDir dir;
};

TEST_F(FileManagerTest, StandardFoldersLiveUnderTheHomeAndExist) {
    EXPECT_EQ(FileManager::homeDirectory(), dir.path);
    EXPECT_EQ(FileManager::documentsDirectory(), dir.path + "/Documents");
    EXPECT_EQ(FileManager::cachesDirectory(), dir.path + "/Library/Caches");
    EXPECT_EQ(FileManager::temporaryDirectory(), dir.path + "/tmp");
    for (const auto& folder : {FileManager::documentsDirectory(), FileManager::cachesDirectory()})
        EXPECT_TRUE(FileManager::isDirectory(folder)) << folder;
}

TEST_F(FileManagerTest, DefaultHomeComesFromTheEnvironment) {
    FileManager::setAppHome("");
    ::setenv("MERCHANT_HOME", "/somewhere/else", 1);
    EXPECT_EQ(FileManager::homeDirectory(), "/somewhere/else");
    ::unsetenv("MERCHANT_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(FileManager::homeDirectory(), std::string(home) + "/.merchant-app");
    }
}

TEST_F(FileManagerTest, WritesReadsAndMeasuresFiles) {
    const std::string path = FileManager::appendingPathComponent(FileManager::documentsDirectory(), "a.txt");
    for (bool atomically : {true, false}) {
        const std::string contents = std::string("中文\0binary", 12) + (atomically ? "1" : "22");
        ASSERT_TRUE(FileManager::writeFile(path, contents, atomically));
        EXPECT_EQ(FileManager::readFile(path), contents);
        EXPECT_EQ(FileManager::fileSize(path), contents.size());
    }
    EXPECT_TRUE(FileManager::writeData(path, {1, 2, 3}));
    EXPECT_EQ(FileManager::readData(path), (platform::Value::Data{1, 2, 3}));
    EXPECT_EQ(FileManager::contentsOfDirectory(FileManager::documentsDirectory()), std::vector<std::string>{"a.txt"});

    EXPECT_FALSE(FileManager::readFile(dir.file("missing")));
    EXPECT_FALSE(FileManager::fileSize(dir.file("missing")));
    EXPECT_FALSE(FileManager::writeFile(dir.file("no/such/folder/f"), "x"));
    EXPECT_FALSE(FileManager::readFile(dir.path));  // a directory
    EXPECT_TRUE(FileManager::contentsOfDirectory(dir.file("missing")).empty());
}

TEST_F(FileManagerTest, CreatesAndRemovesDirectories) {
    const std::string deep = dir.file("x/y/z");
    Error error;
    EXPECT_FALSE(FileManager::createDirectory(deep, false, &error));
    EXPECT_FALSE(error.localizedDescription.empty());
    EXPECT_TRUE(FileManager::createDirectory(deep, true));
    EXPECT_TRUE(FileManager::createDirectory(deep, true));   // already there
    EXPECT_FALSE(FileManager::createDirectory(deep, false));
    ASSERT_TRUE(FileManager::writeFile(deep + "/f", "data"));
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.file("x")), std::vector<std::string>{"y"});

    EXPECT_TRUE(FileManager::removeItem(dir.file("x")));
    EXPECT_FALSE(FileManager::fileExists(deep + "/f"));
    EXPECT_FALSE(FileManager::removeItem(dir.file("x"), &error));
    EXPECT_FALSE(FileManager::removeItem(""));
}

TEST_F(FileManagerTest, PathComponents) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a", "/b", "/a/b"}, {"/a", "", "/a"}, {"", "b", "b"},
        {"/", "b", "/b"}};
    for (const auto& [base, component, expected] : cases)
        EXPECT_EQ(FileManager::appendingPathComponent(base, component), expected);
    EXPECT_EQ(FileManager::lastPathComponent("/a/b.txt"), "b.txt");
    EXPECT_EQ(FileManager::lastPathComponent("/a/b/"), "b");
    EXPECT_EQ(FileManager::lastPathComponent("name"), "name");
}

TEST_F(FileManagerTest, BackupExclusionNeedsAnExistingItem) {
    const std::string path = dir.file("f");
    Error error;
    EXPECT_FALSE(FileManager::setExcludedFromBackup(path, true, &error));
    EXPECT_NE(error.localizedDescription.find("\"f\""), std::string::npos);
    ASSERT_TRUE(FileManager::writeFile(path, "x"));
    EXPECT_TRUE(FileManager::setExcludedFromBackup(path, true));
    EXPECT_TRUE(FileManager::isExcludedFromBackup(path));
    FileManager::removeItem(path);
    EXPECT_FALSE(FileManager::isExcludedFromBackup(path));
}

// Only the temporary files of atomic writes whose writer is gone go; one being written (its lock held) stays, and
// so does everything else, in any folder under the one swept.
TEST_F(FileManagerTest, RemovesAbandonedTemporaryFilesOnlyEverywhereUnderAFolder) {
    struct Case {
        std::string path;
        bool temporary;  // named as an atomic write's temporary file
        bool beingWritten;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"Library/Preferences/.defaults.json.tmp.4242.0", true, false, true},
        {"Library/Preferences/.defaults.json.tmp.4242.1", true, true, false},
        {"Library/Caches/ImageCache/.ab12.tmp.77.3", true, false, true},
        {"tmp/deep/er/.song.mp3.tmp.1.2", true, false, true},
        {"Library/Preferences/defaults.json", false, false, false},
        {"Library/Preferences/.defaults.json.tmp.x.1", false, false, false},
        {"Library/Preferences/defaults.json.tmp.1.2", false, false, false},
        {"Library/Preferences/.tmp.1.2", false, false, false},
        {"Documents/.notes.tmp.12", false, false, false},
    };
    std::vector<int> writers;
    for (const auto& c : cases) {
        EXPECT_EQ(FileManager::isTemporaryFileName(FileManager::lastPathComponent(c.path)), c.temporary) << c.path;
        ASSERT_TRUE(FileManager::createDirectory(std::filesystem::path(dir.file(c.path)).parent_path().string(), true));
        ASSERT_TRUE(FileManager::writeFile(dir.file(c.path), "x", false));
        if (c.beingWritten) {
            const int fd = ::open(dir.file(c.path).c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            writers.push_back(fd);
        }
    }
    // A link named like a temporary file is not followed, and its target stays.
    ASSERT_TRUE(FileManager::writeFile(dir.file("outside"), "kept", false));
    std::filesystem::create_symlink(dir.file("outside"), dir.file("tmp/.outside.tmp.1.1"));

    EXPECT_EQ(FileManager::removeAbandonedTemporaryFiles(dir.path), 3u);
    for (const auto& c : cases) EXPECT_EQ(!FileManager::fileExists(dir.file(c.path)), c.removed) << c.path;
    EXPECT_EQ(FileManager::readFile(dir.file("outside")), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("tmp/.outside.tmp.1.1")));
    for (const int fd : writers) ::close(fd);
    // Its writer gone, the last one goes too.
    EXPECT_EQ(FileManager::removeAbandonedTemporaryFiles(dir.path), 1u);
}

TEST_F(FileManagerTest, AFullDiskRefusesNewContentsButLetsFilesBeErased) {
    using Fault = FileManager::SimulatedFault;
    struct Case {
        Fault fault;
        bool writes;  // new contents and new folders are taken
        bool erases;  // a file's contents can be taken off the disk
    };
    for (const Case c : {Case{Fault::None, true, true}, Case{Fault::Full, false, true},
                         Case{Fault::ReadOnly, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        const std::string file = dir.file("secret.json");
        const std::string leftOver = dir.file(".secret.json.tmp.99999.0");  // of a writer that died
        ASSERT_TRUE(FileManager::writeFile(file, "old"));
        ASSERT_TRUE(FileManager::writeFile(leftOver, "half", false));
        FileManager::simulateFault(c.fault);

        for (const bool atomically : {true, false})
            EXPECT_EQ(FileManager::writeFile(dir.file("other.json"), "new", atomically), c.writes);
        EXPECT_EQ(FileManager::createDirectory(dir.file("new/folder"), true), c.writes);
        EXPECT_TRUE(FileManager::createDirectory(dir.path, true));  // one that is there needs nothing
        EXPECT_EQ(FileManager::writeFile(file, "newer"), c.writes);
        EXPECT_EQ(FileManager::readFile(file), c.writes ? "newer" : "old");

        platform::Error error;
        EXPECT_EQ(FileManager::eraseFile(file, &error), c.erases);
        EXPECT_EQ(FileManager::fileExists(file), !c.erases);
        EXPECT_EQ(FileManager::fileExists(leftOver), !c.erases);
        EXPECT_EQ(error.code, c.erases ? 0 : EROFS);
        EXPECT_TRUE(FileManager::eraseFile(dir.file("never-there.json")));

        FileManager::simulateFault(Fault::None);
        for (const auto& name : FileManager::contentsOfDirectory(dir.path))
            FileManager::removeItem(dir.file(name));
    }
}
