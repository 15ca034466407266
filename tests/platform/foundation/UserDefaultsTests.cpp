#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "TempDir.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"

using platform::FileManager;
using platform::UserDefaults;
using platform::Value;

class UserDefaultsTest : public ::testing::Test {
protected:
    void TearDown() override {
        FileManager::simulateFault(FileManager::SimulatedFault::None);
        FileManager::setAppHome("");
    }
    TempDir dir;
    std::string path() const { return dir.file("Library/Preferences/defaults.json"); }
};

TEST_F(UserDefaultsTest, ValuesPersistWithTheirKindsAcrossReload) {
    const std::vector<std::pair<std::string, Value>> values = {
        {"text", Value("zpw")},
        {"digits", Value("13800138000")},
        {"chinese", Value("商户")},
        {"integer", Value(1)},
        {"real", Value(2.5)},
        {"flag", Value(true)},
        {"list", Value(Value::Array{Value(1), Value("x")})},
        {"dict", Value(Value::Dictionary{{"a", Value("b")}})},
    };
    {
        UserDefaults defaults(path());
        for (const auto& [k, v] : values) defaults.setObject(k, v);
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults reloaded(path());
    for (const auto& [k, v] : values) {
        const auto stored = reloaded.objectForKey(k);
        ASSERT_TRUE(stored) << k;
        EXPECT_EQ(stored->kind(), v.kind()) << k;
        EXPECT_EQ(*stored, v) << k;
    }
    EXPECT_EQ(reloaded.stringForKey("digits"), "13800138000");
    EXPECT_EQ(reloaded.stringForKey("integer"), std::nullopt);
    EXPECT_EQ(reloaded.objectForKey("absent"), std::nullopt);
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullDeleteTheKey) {
    UserDefaults defaults(path());
    defaults.setObject("a", "1");
    defaults.setObject("b", "2");
    defaults.removeObjectForKey("a");
    defaults.setObject("b", Value());
    defaults.removeObjectForKey("never-set");
    EXPECT_FALSE(defaults.objectForKey("a"));
    EXPECT_FALSE(defaults.objectForKey("b"));
    defaults.synchronize();
    EXPECT_TRUE(UserDefaults(path()).dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, RefusesValuesThatAreNotPropertyListValues) {
    UserDefaults defaults(path());
    defaults.setObject("k", "kept");
    defaults.setObject("k", Value(Value::Data{1, 2}));
    defaults.setObject("k", Value(Value::Array{Value(Value::Date{1})}));
    EXPECT_EQ(defaults.stringForKey("k"), "kept");
}

TEST_F(UserDefaultsTest, BrokenOrMissingFileLoadsEmptyAndIsReplacedOnSynchronize) {
    const std::vector<std::string> contents = {"", "{", "[1,2]", "\"text\"", "null", std::string("\xff\x00\x13", 3),
                                               "{\"a\":1,"};
    for (const auto& broken : contents) {
        std::filesystem::create_directories(std::filesystem::path(path()).parent_path());
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << broken;
        UserDefaults defaults(path());
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << broken;
        defaults.setObject("k", "v");
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_EQ(UserDefaults(path()).stringForKey("k"), "v");
    }
    EXPECT_TRUE(UserDefaults(dir.file("missing/none.json")).dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, StandardStoreLivesInTheAppHomeAndReloadDropsUnsavedChanges) {
    FileManager::setAppHome(dir.path);
    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.filePath(), path());
    defaults.setObject("saved", "yes");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_TRUE(std::filesystem::exists(path()));
    defaults.setObject("unsaved", "lost");
    UserDefaults::reloadStandard();
    EXPECT_EQ(UserDefaults::standard().stringForKey("saved"), "yes");
    EXPECT_FALSE(UserDefaults::standard().objectForKey("unsaved"));

    TempDir other;
    FileManager::setAppHome(other.path);
    EXPECT_FALSE(UserDefaults::standard().objectForKey("saved"));
    EXPECT_EQ(&UserDefaults::standard(), &defaults);
    FileManager::setAppHome(dir.path);
    EXPECT_EQ(UserDefaults::standard().stringForKey("saved"), "yes");
}

// A writer killed at an arbitrary moment leaves the old or the new file, never a broken one.
TEST_F(UserDefaultsTest, WriterKilledMidWriteLeavesAReadableFile) {
    const std::string big(20000, 'x');
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefaults defaults(path());
            for (long i = 0;; ++i) {
                defaults.setObject("counter", Value(i));
                defaults.setObject("payload", Value(std::to_string(i) + big));
                defaults.synchronize();
            }
        }
        // Let the child write a while, then kill it (real time: this checks a crash, not a timer).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Meanwhile every read sees a whole file (the old or the new one).
        int brokenReads = 0;
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(20 + 15 * round);
        while (std::chrono::steady_clock::now() < killAt) {
            const auto text = FileManager::readFile(path());
            if (!text || !Value::parseJson(*text)) ++brokenReads;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(brokenReads, 0) << "round " << round;

        const auto text = FileManager::readFile(path());
        ASSERT_TRUE(text);
        const auto parsed = Value::parseJson(*text);
        ASSERT_TRUE(parsed && parsed->isDictionary()) << "round " << round;
        UserDefaults reloaded(path());
        const auto counter = reloaded.objectForKey("counter");
        const auto payload = reloaded.stringForKey("payload");
        ASSERT_TRUE(counter && payload);
        EXPECT_EQ(*payload, std::to_string(*counter->integer()) + big);
        // Loading removed whatever temporary file the killed writer left: only the store itself is there.
        EXPECT_EQ(FileManager::contentsOfDirectory(dir.file("Library/Preferences")),
                  std::vector<std::string>{"defaults.json"})
            << "round " << round;
    }
}

TEST_F(UserDefaultsTest, LoadRemovesLeftOverTemporaryFilesOfTheStoreOnly) {
    FileManager::createDirectory(dir.file("Library/Preferences"), true);
    ASSERT_TRUE(FileManager::writeFile(path(), R"({"kept":"yes"})"));
    for (const char* name : {".defaults.json.tmp.123.0", ".defaults.json.tmp.99999.7", ".other.json.tmp.1.0",
                             "defaults.json.tmp.1.0", "notes.txt"})
        ASSERT_TRUE(FileManager::writeFile(dir.file(std::string("Library/Preferences/") + name), "{\"token\":\"x\"}",
                                           false));
    UserDefaults defaults(path());
    EXPECT_EQ(defaults.stringForKey("kept"), "yes");
    EXPECT_EQ(FileManager::contentsOfDirectory(dir.file("Library/Preferences")),
              (std::vector<std::string>{".other.json.tmp.1.0", "defaults.json", "defaults.json.tmp.1.0", "notes.txt"}));
}

// A store that loads (an app starting) while another process is in the middle of writing the same file leaves
// that writer's temporary file alone: every one of the writer's saves lands.
TEST_F(UserDefaultsTest, LoadingLeavesTheTemporaryFileOfAWriterStillWritingAlone) {
    FileManager::createDirectory(dir.file("Library/Preferences"), true);
    const std::string big(20000, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefaults defaults(path());
        int failed = 0;
        for (long i = 0; i < 200; ++i) {
            defaults.setObject("counter", Value(i));
            defaults.setObject("payload", Value(big));
            if (!defaults.synchronize()) ++failed;
        }
        ::_exit(failed == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) UserDefaults loading(path());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save of the writer failed";
    const auto counter = UserDefaults(path()).objectForKey("counter");
    ASSERT_TRUE(counter && counter->integer());
    EXPECT_EQ(*counter->integer(), 199);
}

TEST_F(UserDefaultsTest, SuitesLiveBesideTheStandardStoreAndFollowTheHomeAndRestarts) {
    FileManager::setAppHome(dir.path);
    auto& login = UserDefaults::suite("login");
    EXPECT_EQ(login.filePath(), dir.file("Library/Preferences/login.json"));
    EXPECT_EQ(UserDefaults::suiteFilePath("login"), login.filePath());
    EXPECT_EQ(&UserDefaults::suite("login"), &login);
    login.setObject("token", "saved");
    EXPECT_TRUE(login.synchronize());
    EXPECT_FALSE(UserDefaults::standard().objectForKey("token"));
    login.setObject("unsaved", "lost");
    UserDefaults::reloadStandard();
    EXPECT_EQ(UserDefaults::suite("login").stringForKey("token"), "saved");
    EXPECT_FALSE(UserDefaults::suite("login").objectForKey("unsaved"));

    TempDir other;
    FileManager::setAppHome(other.path);
    EXPECT_FALSE(UserDefaults::suite("login").objectForKey("token"));
    FileManager::setAppHome(dir.path);
    EXPECT_EQ(UserDefaults::suite("login").stringForKey("token"), "saved");
}

namespace {

// A store on a disk that `fill` makes full: what fails is said, "" when all went as it must.
std::string onAFullDisk(const std::string& path, const std::function<void()>& fill) {
    UserDefaults store(path);
    store.setObject("token", "first");
    if (!store.synchronize()) return "the first write failed";
    fill();
    store.setObject("token", "second");
    if (store.synchronize()) return "a write on a full disk succeeded";
    if (!store.hasUnsavedChanges()) return "the failed write counts as saved";
    if (store.stringForKey("token") != "second") return "the memory lost the change";
    if (UserDefaults(path).stringForKey("token") != "first") return "the file is not the old one, whole";
    if (!store.removeFile()) return "the file could not be removed";
    if (store.fileHoldsKey("token") || FileManager::fileSize(path).value_or(0) != 0) return "the file is left";
    if (!store.hasUnsavedChanges()) return "the values in memory count as saved without a file";
    const auto left = FileManager::contentsOfDirectory(std::filesystem::path(path).parent_path().string());
    if (!left.empty()) return "left in the folder: " + left.front();
    return "";
}

}  // namespace

TEST_F(UserDefaultsTest, OnAFullDiskChangesStayInMemoryTheOldFileStaysWholeAndCanBeRemoved) {
    FileManager::createDirectory(dir.file("Library/Preferences"), true);
    // The file system's own refusal: a child process that may not make a file longer than a byte.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const std::string failure = onAFullDisk(path(), [] {
            const rlimit limit{1, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        ::_exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the file-size limit in a child";

    // The simulated full disk the app's tests use behaves the same.
    EXPECT_EQ(onAFullDisk(path(), [] { FileManager::simulateFault(FileManager::SimulatedFault::Full); }), "");
    FileManager::simulateFault(FileManager::SimulatedFault::None);
}
