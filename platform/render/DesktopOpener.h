#pragma once
// Hands an address the app opens outside itself to the desktop's opener ("xdg-open") and says how that went. A
// desktop without the opener, or an opener that fails, leaves the address unopened; the log then says so with the
// address's scheme and the opener's reason, never the rest of the address (a "tel:" address holds a phone number).

#include <string>

namespace platform::render {

struct DesktopOpenOutcome {
    bool opened = false;
    std::string reason;  // why the address was not opened; empty when it was
};

class DesktopOpener {
public:
    static constexpr const char* kDesktopCommand = "xdg-open";

    // `command` is the program given the address as its one argument, looked for on PATH.
    explicit DesktopOpener(std::string command = kDesktopCommand);

    // Runs the opener on `url` and waits for it to end: it may take long, so never on the main thread.
    DesktopOpenOutcome run(const std::string& url) const;
    // run(), with a log line when the address could not be opened; whether it was.
    bool open(const std::string& url) const;

private:
    std::string command_;
};

}  // namespace platform::render
