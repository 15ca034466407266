#include "app/AppMain.h"

#include "app/ScriptRunner.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/WebViewImageFetcher.h"
#include "platform/render/WindowHost.h"
#include "platform/testing/Driver.h"
#include "platform/ui/WebViewHttpFetcher.h"

#include <chrono>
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

const char* AppMain::usage() {
    return "usage: merchant-app [--script FILE|-]\n"
           "  --script FILE  run the commands of FILE (- for standard input) headless and exit\n"
           "  without a script: a window when a display is available, else a headless tour writing out/*.png\n";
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
            status = 1;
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
        return 2;
    }
    platform::RunLoop::main().useRealClock();
    // Web views fetch their pages over HTTP and their pictures through the image loader.
    platform::ui::WebViewHttpFetcher::install();
    platform::media::WebViewImageFetcher::install();

    if (options.script) {
        std::ifstream file;
        std::istream* script = &std::cin;
        if (*options.script != "-") {
            file.open(*options.script);
            if (!file) {
                std::cerr << "merchant-app: cannot read the script \"" << *options.script << "\"\n";
                return 2;
            }
            script = &file;
        }
        auto delegate = launch(delegateClassName);
        if (!delegate) {
            std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
            return 2;
        }
        return runScript(*script, std::cout, std::cerr);
    }

    if (platform::render::WindowHost::isDisplayAvailable()) {
        auto delegate = launch(delegateClassName);
        if (!delegate) {
            std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
            return 2;
        }
        platform::render::WindowHost host;
        if (host.run("Merchant")) {
            Application::shared().terminate();
            return 0;
        }
        std::cerr << "merchant-app: the window could not open; playing the headless tour instead\n";
        Application::shared().reset();
    }

    // The tour starts from a first launch, so it runs on an app home of its own.
    const std::string home = makeFreshHome();
    if (home.empty()) {
        std::cerr << "merchant-app: cannot make a home for the tour\n";
        return 1;
    }
    platform::FileManager::setAppHome(home);
    platform::UserDefaults::reloadStandard();
    auto delegate = launch(delegateClassName);
    if (!delegate) {
        std::cerr << "merchant-app: no application delegate class \"" << delegateClassName << "\"\n";
        return 2;
    }
    std::cout << "Headless tour (no display); snapshots:" << std::endl;
    std::istringstream tour(tourScript(options.outDirectory));
    const int status = runScript(tour, std::cout, std::cerr);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return status;
}
