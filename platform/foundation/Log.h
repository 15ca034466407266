#pragma once
// Console lines. Each line goes to standard output; tests can also collect the lines written while a capture
// object lives.
//
// The captures are process-wide rather than in the environment: a line may be written while an environment is
// being pushed or destroyed, and from worker threads that do not know which environment is current.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Collects the lines written while it lives (every live capture sees every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(LogCapture&&) noexcept = default;
    LogCapture& operator=(LogCapture&&) noexcept = default;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Whether some line contains `fragment`.
    bool contains(std::string_view fragment) const;
    void clear();

    struct State {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };

private:
    std::shared_ptr<State> state_;
};

class Log {
public:
    static void write(std::string line);
    [[nodiscard]] static LogCapture capture() { return LogCapture(); }
};

}  // namespace platform
