#pragma once
// Runs a script of person-like commands against the running application, one command a line, in order, on the
// run loop's clock (the real clock in the app, the virtual one in tests). Lines that are empty or start with "#"
// are skipped. The finding and the touches go through the test driver, with real hit testing.
//
//   tap id:IDENT | tap text:TEXT | tap at:X,Y     a tap (points); id and text fail when nothing visible matches,
//                                                 text also when another view covers it (the failure names it)
//   swipe left|right|up|down [at:X,Y]             a finger drag across the middle, or from a point
//   type TEXT                                     types into the focused field, each character through its veto
//   clear                                         deletes the focused field's text
//   alert N                                       taps button N of the alert on screen
//   wait SECONDS                                  runs the application that long (see wait())
//   expect text:TEXT | id:IDENT | alert:TITLE | tip:TEXT    fails when not visible now
//   shot FILE.png                                 writes the screen as a PNG (scale of the main screen)
//   dump FILE.json                                writes the top screen's class, the visible views, the alerts,
//                                                 the tip and the opened addresses

#include <iosfwd>
#include <optional>
#include <string>

namespace platform::testing {
class Driver;
}

class ScriptRunner {
public:
    struct Result {
        bool passed = true;
        std::size_t line = 0;    // the failing line (1-based), 0 when all passed
        std::string command;     // its text
        std::string message;     // why it failed
        // "line N: `command`: message", empty when all passed.
        std::string describe() const;
    };

    // Written snapshots and dumps are reported on `out`, one path a line.
    ScriptRunner(platform::testing::Driver& driver, std::ostream& out);

    // Runs every line of `script` until one fails.
    Result run(std::istream& script);
    // Runs one command; the reason when it fails.
    std::optional<std::string> runCommand(const std::string& command);

    // Lets the application run for `seconds` on the run loop's clock. Under the virtual clock the transfers under
    // way end first (they take real time), then the clock moves on.
    void wait(double seconds);
    // The text of the tip on screen (the shared tip view, while it is visible), when there is one.
    static std::optional<std::string> currentTipText();

private:
    std::optional<std::string> tap(const std::string& argument);
    // Why a tap on the frontmost view showing `text` reaches something else: what takes the touch there.
    std::string coverOf(const std::string& text) const;
    std::optional<std::string> swipe(const std::string& argument);
    std::optional<std::string> type(const std::string& text);
    std::optional<std::string> clear();
    std::optional<std::string> alert(const std::string& argument);
    std::optional<std::string> expect(const std::string& argument);
    std::optional<std::string> shot(const std::string& path);
    std::optional<std::string> dump(const std::string& path);

    platform::testing::Driver& driver_;
    std::ostream& out_;
};
