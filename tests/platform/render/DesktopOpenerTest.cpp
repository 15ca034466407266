// Addresses handed to the desktop's opener: the opener gets the address whole; one that is missing or fails
// leaves a log line with the scheme and the reason, never the number.

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/render/DesktopOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::render {
namespace {

const std::string kAddress = "tel://13800138000";

class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        // Like xdg-open on a desktop without a handler for the scheme: it takes the address and exits with 4.
        ASSERT_TRUE(FileManager::writeFile(script(), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.got\"\nexit 4\n"));
        ASSERT_EQ(::chmod(script().c_str(), 0755), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string script() const { return (folder / "no-handler").string(); }

    // Named by the process id spelt in letters: the log line names the opener's path, and a digit there could
    // pass for part of the number the test looks for.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("desktop-opener-" + lettersOfPid());

private:
    static std::string lettersOfPid() {
        std::string letters;
        for (const char digit : std::to_string(::getpid())) letters += static_cast<char>('a' + (digit - '0'));
        return letters;
    }
};

struct OpenCase {
    const char* name;
    std::string command;  // empty: the desktop's own, looked for on a PATH without it; "no-handler": the script
    bool opened;
    std::string reason;
};

class DesktopOpenerCaseTest : public DesktopOpenerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DesktopOpenerCaseTest, AnAddressNotOpenedIsLoggedByItsSchemeAndTheReasonOnly) {
    const OpenCase& c = GetParam();
    const std::string command = c.command == "no-handler" ? script() : c.command;
    std::optional<std::string> path;
    if (command.empty()) {
        path = std::getenv("PATH");
        ::setenv("PATH", folder.c_str(), 1);
    }
    const DesktopOpener opener = command.empty() ? DesktopOpener() : DesktopOpener(command);
    const DesktopOpenOutcome outcome = opener.run(kAddress);
    auto log = Log::capture();
    const bool opened = opener.open(kAddress);
    if (path) ::setenv("PATH", path->c_str(), 1);

    EXPECT_EQ(outcome.opened, c.opened);
    EXPECT_EQ(opened, c.opened);
    if (c.opened) {
        EXPECT_TRUE(outcome.reason.empty());
        EXPECT_TRUE(log.lines().empty());
        return;
    }
    EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << outcome.reason;
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = log.lines().front();
    EXPECT_NE(line.find("tel"), std::string::npos) << line;
    EXPECT_NE(line.find("could not be opened"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(line.find("138"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Openers, DesktopOpenerCaseTest,
    ::testing::Values(OpenCase{"NoOpenerOnThePath", "", false, "xdg-open was not found"},
                      OpenCase{"OpenerMissing", "/nonexistent/merchant-opener", false, "was not found"},
                      OpenCase{"OpenerFails", "false", false, "exited with status 1"},
                      OpenCase{"NoHandlerForTheScheme", "no-handler", false, "exited with status 4"},
                      OpenCase{"Opened", "true", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopOpenerTest, TheOpenerGetsTheAddressWhole) {
    const std::string address = "https://x.cn/a b?q=1&r=2";
    EXPECT_FALSE(DesktopOpener(script()).run(address).opened);
    EXPECT_EQ(FileManager::readFile(script() + ".got"), address);
}

}  // namespace
}  // namespace platform::render
