// What the program says to the person who starts it: the usage text with every default and exit status on
// standard output for --help, and a refusal with the usage status, before anything starts, for a screen setting that
// is not a size and for a script that cannot be read.

#include "app/AppMain.h"
#include "common/AppConfig.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/ui/graphics/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct AppRun {
    int status = -1;
    std::string out;
    std::string err;
};

AppRun runApp(std::vector<const char*> argv) {
    argv.insert(argv.begin(), "merchant-app");
    AppRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.status = AppMain::run(static_cast<int>(argv.size()), argv.data(), "AppDelegate");
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// Sets an environment variable (or unsets it, for none) while it lives; the value before comes back after.
class VariableScope {
public:
    VariableScope(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~VariableScope() { before_ ? ::setenv(name_, before_->c_str(), 1) : ::unsetenv(name_); }
    VariableScope(const VariableScope&) = delete;
    VariableScope& operator=(const VariableScope&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

bool mentions(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

TEST(AppUsage, HelpGoesToStandardOutputWithEveryDefaultAndEveryExitStatus) {
    const AppRun run = runApp({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, AppMain::usage());
    const std::vector<std::string> defaults = {
        AppConfig::kDefaultBusinessBaseUrl, AppConfig::kDefaultImageBaseUrl, "~/.merchant-app", "320x568", "9.0"};
    for (const auto& value : defaults) EXPECT_TRUE(mentions(run.out, "[" + value + "]")) << value << "\n" << run.out;
    for (const char* variable : {"MERCHANT_API_BASE", "MERCHANT_IMAGE_BASE", "MERCHANT_HOME", "MERCHANT_SCREEN",
                                 "MERCHANT_RESOURCES", "MERCHANT_SYSTEM_VERSION"})
        EXPECT_TRUE(mentions(run.out, variable)) << variable;
    for (const int status : {0, AppMain::kFailedStatus, AppMain::kUsageStatus, AppMain::kHomeInUseStatus,
                             AppMain::kHomeUnusableStatus})
        EXPECT_TRUE(mentions(run.out, "\n  " + std::to_string(status) + "  ")) << status << "\n" << run.out;

    // The defaults it names are the ones in force when nothing is set.
    const VariableScope screen("MERCHANT_SCREEN", std::nullopt);
    const VariableScope version("MERCHANT_SYSTEM_VERSION", std::nullopt);
    platform::EnvironmentScope scope;
    EXPECT_EQ(platform::ui::Screen::main().bounds().size, (platform::ui::Size{320, 568}));
    EXPECT_EQ(platform::Application::shared().systemVersion(), "9.0");
}

TEST(AppUsage, AnArgumentNotUnderstoodShowsTheUsageOnStandardError) {
    const AppRun run = runApp({"--window"});
    EXPECT_EQ(run.status, AppMain::kUsageStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(mentions(run.err, "unknown argument \"--window\"")) << run.err;
    EXPECT_TRUE(mentions(run.err, AppMain::usage())) << run.err;
}

TEST(AppUsage, AScreenSettingThatIsNotASizeIsRefusedAndNothingRuns) {
    platform::EnvironmentScope scope;
    platform::FileManager::setAppHome(scope.home());
    // An empty script: run, it would pass at once.
    const std::string script = scope.home() + "/empty.txt";
    ASSERT_TRUE(platform::FileManager::writeFile(script, "", false));
    for (const char* setting : {"abc", "0x0", "320x", "x568", "320x568x2", "-320x568", "320 x 568"}) {
        SCOPED_TRACE(setting);
        const VariableScope screen("MERCHANT_SCREEN", setting);
        const AppRun run = runApp({"--script", script.c_str()});
        EXPECT_EQ(run.status, AppMain::kUsageStatus);
        EXPECT_TRUE(mentions(run.err, "MERCHANT_SCREEN \"" + std::string(setting) + "\" is not a screen size"))
            << run.err;
    }
    // Nothing took the home.
    EXPECT_FALSE(platform::FileManager::fileExists(scope.home() + "/.lock"));
}

TEST(AppUsage, AScriptThatCannotBeReadEndsWithTheUsageStatus) {
    platform::EnvironmentScope scope;
    platform::FileManager::setAppHome(scope.home());
    const std::string missing = scope.home() + "/no-such-script.txt";
    const AppRun run = runApp({"--script", missing.c_str()});
    EXPECT_EQ(run.status, AppMain::kUsageStatus);
    EXPECT_TRUE(mentions(run.err, "cannot read the script \"" + missing + "\"")) << run.err;
    // Refused before the home was taken.
    EXPECT_FALSE(platform::FileManager::fileExists(scope.home() + "/.lock"));
}

}  // namespace
