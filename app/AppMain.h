#pragma once
// The application's main loop: creates the delegate by its class name, launches it, and then runs in one of three
// ways:
//   --script FILE   (FILE "-" is standard input) runs the script's commands headless on the real clock
//                   (see ScriptRunner); exit status 0 when every command passed, 1 with a message naming the
//                   failing line;
//   a display       the phone screen in a window at scale 2, the mouse as the finger and the keyboard typing
//                   into the focused field, until the window is closed;
//   no display      a short headless tour on a fresh app home (the first-launch guide, enter, sign-in with the
//                   seed account, the tab bar) that writes its snapshots under out/ and prints their paths.
// Configuration comes from the environment with compiled-in defaults (see usage()); a MERCHANT_SCREEN that is not a
// size is refused rather than replaced by the default.
// A script and the window use the app home one app at a time: while another app holds it, the app says so and
// exits with kHomeInUseStatus, touching nothing there; a home that cannot be made or locked ends it with
// kHomeUnusableStatus. Taking the home also removes the temporary files that writers killed mid-write left in it.

#include "platform/foundation/Application.h"
#include "platform/foundation/HomeLock.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AppMain {
public:
    struct Options {
        std::optional<std::string> script;  // path, or "-" for standard input
        std::string outDirectory = "out";   // where the tour writes its snapshots
        bool help = false;
        std::string error;                  // why the arguments were refused
    };

    // Exit statuses besides 0 (all went well); usage() lists them for the person at the terminal.
    static constexpr int kFailedStatus = 1;         // a line of the script (or of the tour) failed
    static constexpr int kUsageStatus = 2;          // an argument, the script file or MERCHANT_SCREEN refused
    static constexpr int kHomeInUseStatus = 3;      // another app holds the app home
    static constexpr int kHomeUnusableStatus = 4;   // the app home cannot be made or locked (read-only, not a folder)

    static Options parseArguments(int argc, const char* const* argv);
    // Runs the application whose delegate class is registered as `delegateClassName`; returns the exit status.
    static int run(int argc, const char* const* argv, std::string_view delegateClassName);

    // Creates the delegate by class name and launches it on the main run loop (didFinishLaunching, then
    // didBecomeActive, then what they deferred). nullptr when no such delegate class is registered.
    static std::shared_ptr<platform::ApplicationDelegate> launch(std::string_view delegateClassName);
    // Runs a script against the launched application; failures are written to `err`. Returns the exit status.
    static int runScript(std::istream& script, std::ostream& out, std::ostream& err);
    // The tour's commands, writing snapshots into `outDirectory`.
    static std::string tourScript(const std::string& outDirectory);
    // The arguments, the environment with each default, and the exit statuses.
    static std::string usage();
    // Why the environment's MERCHANT_SCREEN cannot be used; empty when it is unset, empty or a size.
    static std::string screenSettingError();
    // Takes the lock of `home` and removes the temporary files left there by writers that are gone. When the lock
    // is not held (another app holds the home, or it cannot be locked), the reason is written to `err`.
    static platform::HomeLock lockHome(const std::string& home, std::ostream& err);
    // The exit status for a home whose lock was not taken.
    static int homeRefusedStatus(const platform::HomeLock& lock);

private:
    static int runApplication(const Options& options, std::string_view delegateClassName);
};
