#include "app/AppMain.h"

#include "app/ScriptRunner.h"
#include "common/AppConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/HomeLock.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/WebViewImageFetcher.h"
#include "platform/render/WindowHost.h"
#include "platform/testing/Driver.h"
#include "platform/web/WebViewHttpFetcher.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using platform::Application;

namespace {

// A new empty folder for the tour's app home.
std::string makeFreshHome() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = base / ("merchant-tour-" + std::to_string(stamp) + "-" + std::to_string(attempt));
        if (std::filesystem::create_directory(path, ec)) return path.string();
    }
    return {};
}

}  // namespace

std::string AppMain::usage() {
    std::ostringstream s;
    s << "usage: merchant-app [--script FILE|-] [--help]\n"
         "  --script FILE  run the commands of FILE (- for standard input) headless on the app home, then exit\n"
         "  --help         this text\n"
         "Without a script: the phone screen in a window when a display is available, else a headless tour on a\n"
         "temporary home of its own that writes out/tour-*.png under the current folder and prints their paths.\n"
         "Environment (default in brackets):\n"
         "  MERCHANT_API_BASE        business base URL ["
      << AppConfig::kDefaultBusinessBaseUrl
      << "]\n"
         "  MERCHANT_IMAGE_BASE      image base URL ["
      << AppConfig::kDefaultImageBaseUrl
      << "]\n"
         "  MERCHANT_HOME            the app home: stored data, picture cache, lock [~/.merchant-app]\n"
         "  MERCHANT_SCREEN          the screen in points, WIDTHxHEIGHT, drawn at scale 2 [320x568]\n"
         "  MERCHANT_RESOURCES       the bundled pictures and pages ["
      << platform::Bundle::launchInfo().resourcePath
      << "]\n"
         "  MERCHANT_SYSTEM_VERSION  the phone system version the app reports [9.0]\n"
         "Exit status:\n"
         "  0  the script passed, the window was closed, the tour ended, or --help\n"
         "  "
      << kFailedStatus
      << "  a line of the script failed (the message names it), or of the tour\n"
         "  "
      << kUsageStatus
      << "  an argument not understood, a script that cannot be read, a MERCHANT_SCREEN that is not a size\n"
         "  "
      << kHomeInUseStatus
      << "  another merchant-app uses the app home\n"
         "  "
      << kHomeUnusableStatus << "  the app home cannot be made or locked (e.g. a read-only file system)\n";
    return s.str();
}

std::string AppMain::screenSettingError() {
    const char* text = std::getenv("MERCHANT_SCREEN");
    if (text == nullptr || *text == '\0' || !platform::ui::Screen::parseSize(text).isEmpty()) return {};
    return "MERCHANT_SCREEN \"" + std::string(text) + "\" is not a screen size in points such as 375x667";
}

AppMain::Options AppMain::parseArguments(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (argument == "--script") {
            if (i + 1 >= argc) {
                options.error = "--script needs a file (or - for standard input)";
                return options;
            }
            options.script = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            options.error = "unknown argument \"" + argument + "\"";
            return options;
        }
    }
    return options;
}

std::shared_ptr<platform::ApplicationDelegate> AppMain::launch(std::string_view delegateClassName) {
    auto delegate = std::dynamic_pointer_cast<platform::ApplicationDelegate>(
        platform::ClassRegistry::create(delegateClassName));
    if (!delegate) return nullptr;
    Application& application = Application::shared();
    application.setDelegate(delegate);
    application.finishLaunching({});
    application.becomeActive();
    for (int i = 0; i < 1000 && platform::RunLoop::main().runPending(); ++i) {
    }
    return delegate;
}

int AppMain::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    int status = 0;
    {
        platform::testing::Driver driver;
        ScriptRunner runner(driver, out);
        const auto result = runner.run(script);
        if (!result.passed) {
            err << "merchant-app: " << result.describe() << std::endl;
            status = kFailedStatus;
        }
        Application::shared().terminate();
    }
    return status;
}

std::string AppMain::tourScript(const std::string& outDirectory) {
    const std::string dir = outDirectory.empty() ? std::string(".") : outDirectory;
    std::ostringstream s;
    s << "# The first launch: the guide, page by page.\n"
      << "expect id:guide.page.0\n"
      << "shot " << dir << "/tour-1-guide-first.png\n"
      << "swipe left\n"
      << "wait 0.5\n"
      << "shot " << dir << "/tour-2-guide-second.png\n"
      << "swipe left\n"
      << "wait 0.5\n"
      << "expect id:guide.enter\n"
      << "shot " << dir << "/tour-3-guide-last.png\n"
      << "# Enter: the root screen pushes the login screen.\n"
      << "tap id:guide.enter\n"
      << "wait 1\n"
      << "expect text:账号\n"
      << "shot " << dir << "/tour-4-login.png\n"
      << "# Sign in with the seed account: the tab bar.\n"
      << "tap text:账号\n"
      << "type 13800000000\n"
      << "tap text:密码\n"
      << "type 123456\n"
      << "tap text:登录\n"
      << "wait 2.5\n"
      << "shot " << dir << "/tour-5-tab-bar.png\n";
    s << "# The announcements tab: page 1 of the list, then one announcement's detail and back to the home tab.\n"
      << "tap text:公告\n"
      << "wait 1\n"
      << "expect text:端午节期间广告投放安排\n"
      << "shot " << dir << "/tour-announcements-1-list.png\n"
      << "tap text:端午节期间广告投放安排\n"
      << "wait 1\n"
      << "expect text:公告详情\n"
      << "shot " << dir << "/tour-announcements-2-detail.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 1\n"
      << "tap text:首页\n"
      << "wait 0.5\n";
    s << "# The home tab's \"正在发布\": the published box with its pictures and music, then back home.\n"
      << "tap id:homePublishEntry\n"
      << "wait 2\n"
      << "expect text:全文\n"
      << "shot " << dir << "/tour-box-1-page.png\n"
      << "tap text:全文\n"
      << "wait 0.5\n"
      << "expect text:收起\n"
      << "shot " << dir << "/tour-box-2-unfolded.png\n"
      << "swipe up\n"
      << "swipe up\n"
      << "swipe up\n"
      << "wait 1\n"
      << "shot " << dir << "/tour-box-3-pictures.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 1\n"
      << "# The home tab's second entry: the spread statistics with the readers, then back.\n"
      << "tap id:homeDisseminateEntry\n"
      << "wait 1\n"
      << "wait 0.5\n"
      << "expect text:实际被阅读量／次\n"
      << "shot " << dir << "/tour-6-statistics.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 1\n"
      << "# The third entry: the sign-ups, one swiped open, then back.\n"
      << "tap id:homeEnrollEntry\n"
      << "wait 1\n"
      << "wait 0.5\n"
      << "expect text:报名统计\n"
      << "swipe left at:200,200\n"
      << "wait 0.5\n"
      << "expect text:验证\n"
      << "shot " << dir << "/tour-7-signups.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 1\n"
      << "# The account tab: settings, the password change, about and feedback.\n"
      << "tap text:我的\n"
      << "wait 0.5\n"
      << "shot " << dir << "/tour-account-1-tab.png\n"
      << "tap at:160,110\n"
      << "wait 0.5\n"
      << "expect text:我的账号: 13800000000\n"
      << "shot " << dir << "/tour-account-2-settings.png\n"
      << "tap id:setting.modifyPassword\n"
      << "wait 0.5\n"
      << "expect text:确认修改\n"
      << "shot " << dir << "/tour-account-3-change-password.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 0.5\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 0.5\n"
      << "tap text:关于我们\n"
      << "wait 0.5\n"
      << "shot " << dir << "/tour-account-4-about.png\n"
      << "tap id:navgationBarLeftButton\n"
      << "wait 0.5\n"
      << "tap text:意见反馈\n"
      << "wait 0.5\n"
      << "tap at:160,120\n"
      << "type 希望能按月查看阅读人数\n"
      << "tap text:手机号码／区号＋固定电话\n"
      << "type 13800000000\n"
      << "tap text:财务\n"
      << "shot " << dir << "/tour-account-5-feedback.png\n"
      << "tap text:发送\n"
      << "wait 0.6\n"
      << "expect tip:发送成功\n"
      << "shot " << dir << "/tour-account-6-feedback-sent.png\n"
      << "# Logout: the login screen again, with the remembered account.\n"
      << "wait 2.5\n"
      << "tap at:160,110\n"
      << "wait 0.5\n"
      << "tap text:退出登录\n"
      << "wait 0.5\n"
      << "expect tip:退出成功!\n"
      << "wait 2\n"
      << "expect text:13800000000\n"
      << "shot " << dir << "/tour-account-7-logged-out.png\n";
    return s.str();
}

int AppMain::run(int argc, const char* const* argv, std::string_view delegateClassName) {
    const Options options = parseArguments(argc, argv);
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "merchant-app: " << options.error << "\n" << usage();
        return kUsageStatus;
    }
    if (const std::string error = screenSettingError(); !error.empty()) {
        std::cerr << "merchant-app: " << error << "\n";
        return kUsageStatus;
    }
    const int status = runApplication(options, delegateClassName);
    // Every shared instance ends here, transfers under way included, while the libraries they use are whole;
    // left to the static destructors they would end after those libraries' own clean-up.
    platform::Environment::current().destroyMembers();
    return status;
}

platform::HomeLock AppMain::lockHome(const std::string& home, std::ostream& err) {
    platform::HomeLock lock(home);
    switch (lock.state()) {
        case platform::HomeLock::State::Held:
            // Nobody else writes here now: what temporary files are left belong to writers that are gone.
            platform::FileManager::removeAbandonedTemporaryFiles(home);
            break;
        case platform::HomeLock::State::InUse:
            err << "merchant-app: the app home \"" << home
                << "\" is in use by another merchant-app; only one app may use a home at a time" << std::endl;
            break;
        case platform::HomeLock::State::Failed:
            err << "merchant-app: cannot lock the app home \"" << home << "\": " << lock.reason() << std::endl;
            break;
    }
    return lock;
}

int AppMain::homeRefusedStatus(const platform::HomeLock& lock) {
    return lock.state() == platform::HomeLock::State::InUse ? kHomeInUseStatus : kHomeUnusableStatus;
}

int AppMain::runApplication(const Options& options, std::string_view delegateClassName) {
    // A script that cannot be read ends the run before anything starts (the home, the workers).
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.script && *options.script != "-") {
        file.open(*options.script);
        if (!file) {
            std::cerr << "merchant-app: cannot read the script \"" << *options.script << "\"\n";
            return kUsageStatus;
        }
        script = &file;
    }
    const bool window = !options.script && platform::render::WindowHost::isDisplayAvailable();
    // The tour plays on a home of its own; a script and the window use the app home, one app at a time.
    std::optional<platform::HomeLock> homeLock;
    if (options.script || window) {
        homeLock.emplace(lockHome(platform::FileManager::homeDirectory(), std::cerr));
        if (!homeLock->held()) return homeRefusedStatus(*homeLock);
    }
    platform::RunLoop::main().useRealClock();
    // The font configuration is read on a worker while the rest starts up.
    platform::ui::Font::prepare();

    // Web views fetch their pages over HTTP and their pictures through the image loader.
    platform::ui::WebViewHttpFetcher::install();
    platform::media::WebViewImageFetcher::install();

    // Scripted and headless runs play the music through SDL's dummy audio driver: the same timing and
    // notifications, no sound. A window plays it aloud.
    if (!window) setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (options.script) {
        auto delegate = launch(delegateClassName);
        if (!delegate) {
            std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
            return kUsageStatus;
        }
        return runScript(*script, std::cout, std::cerr);
    }

    if (window) {
        auto delegate = launch(delegateClassName);
        if (!delegate) {
            std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
            return kUsageStatus;
        }
        platform::render::WindowHost host;
        if (host.run("Merchant")) {
            Application::shared().terminate();
            return 0;
        }
        std::cerr << "merchant-app: the window could not open; playing the headless tour instead\n";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // The tour starts from a first launch, so it runs in an environment and on an app home of its own.
    const std::string home = makeFreshHome();
    if (home.empty()) {
        std::cerr << "merchant-app: cannot make a home for the tour in the temporary folder\n";
        return kHomeUnusableStatus;
    }
    int status = 0;
    {
        const platform::HomeLock tourLock(home);
        platform::EnvironmentScope tourEnvironment({.virtualClock = false, .temporaryHome = false});
        platform::FileManager::setAppHome(home);
        auto delegate = launch(delegateClassName);
        if (!delegate) {
            std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
            return kUsageStatus;
        }
        std::cout << "Headless tour (no display); snapshots:" << std::endl;
        std::istringstream tour(tourScript(options.outDirectory));
        status = runScript(tour, std::cout, std::cerr);
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return status;
}
