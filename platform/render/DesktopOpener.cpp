/*
 * Runs the opener program as a child process with the address as its only argument, waits for it
 * to end, and turns the spawn and wait results into an outcome with a reason. run() does only
 * that. open() calls run() and, on failure, logs the reason together with schemeOf(url), so no
 * other part of the address reaches the log.
 */
#include "platform/render/DesktopOpener.h"

#include "platform/foundation/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <system_error>
#include <utility>

// Passed to posix_spawnp so the opener gets the same environment variables as the app.
extern char** environ;

namespace platform::render {

namespace {

// The scheme of `url` in lower case ("tel", "https"): all that the log may say of an address.
std::string schemeOf(const std::string& url) {
    // "TEL:+123" gives "tel". No colon, or a colon first, gives "scheme-less".
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "scheme-less";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        // A space or any other character outside letters, digits, '+', '-' and '.' means the text
        // is not a scheme. For example, "a b:c" gives "scheme-less".
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "scheme-less";
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

std::string errorText(int error) { return std::generic_category().message(error); }

}  // namespace

DesktopOpener::DesktopOpener(std::string command) : command_(std::move(command)) {}

DesktopOpenOutcome DesktopOpener::run(const std::string& url) const {
    // Copies, because argv needs non-const char* and this method is const.
    std::string program = command_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up on PATH and returns its error number instead of setting
    // errno.
    if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        if (error == ENOENT) return {false, command_ + " was not found"};
        return {false, command_ + " could not start: " + errorText(error)};
    }
    int status = 0;
    pid_t waited = 0;
    // A signal arriving during the wait makes waitpid fail with EINTR. Retrying keeps that from
    // being reported as a failure.
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) return {false, command_ + " could not be waited for: " + errorText(errno)};
    // Only a normal exit with status 0 counts as opened.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
    if (WIFEXITED(status)) return {false, command_ + " exited with status " + std::to_string(WEXITSTATUS(status))};
    if (WIFSIGNALED(status)) return {false, command_ + " was ended by signal " + std::to_string(WTERMSIG(status))};
    return {false, command_ + " ended abnormally"};
}

bool DesktopOpener::open(const std::string& url) const {
    const DesktopOpenOutcome outcome = run(url);
    if (!outcome.opened) Log::write("window: a " + schemeOf(url) + " address could not be opened: " + outcome.reason);
    return outcome.opened;
}

}  // namespace platform::render
