#pragma once
// A program run by a test with its standard output and error read through pipes: merchant-server unless another
// program is named. A run still going when the test ends is stopped with SIGTERM.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class ToolRun {
public:
    explicit ToolRun(const std::vector<std::string>& arguments) : ToolRun(MERCHANT_SERVER_TOOL, arguments) {}
    ToolRun(const std::string& program, const std::vector<std::string>& arguments)
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> texts{program};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~ToolRun()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGTERM);
            wait();
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    bool started() const { return pid_ > 0; }

    // The standard output up to its first line break; empty when the program ends (or `seconds` pass) first.
    std::string firstLine(int seconds = 60)
    {
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && readable(out_, seconds) && ::read(out_, &c, 1) == 1) line += c;
        return line.find('\n') == std::string::npos ? std::string() : line;
    }

    // The rest of the standard output, up to its end (or until nothing comes for `seconds`).
    std::string output(int seconds = 60)
    {
        std::string text;
        char buffer[4096];
        while (readable(out_, seconds)) {
            const auto got = ::read(out_, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    // Waits until the program ends (its standard error is closed) and returns its exit status; -1 when it is still
    // running after `seconds`, a margin that only a program that never ends can use up.
    int exitStatus(int seconds = 60)
    {
        char buffer[256];
        for (;;) {
            if (!readable(err_, seconds)) return -1;
            const auto got = ::read(err_, buffer, sizeof buffer);
            if (got <= 0) break;
            errors_.append(buffer, static_cast<std::size_t>(got));
        }
        return wait();
    }
    const std::string& errors() const { return errors_; }

    void terminate() const { ::kill(pid_, SIGTERM); }

    // The port of merchant-server's first line, "business base URL: http://127.0.0.1:PORT/"; 0 when there is none.
    static int portOf(const std::string& line)
    {
        const auto at = line.find("127.0.0.1:");
        return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
    }

private:
    static bool readable(int fd, int seconds)
    {
        pollfd poller{fd, POLLIN, 0};
        return ::poll(&poller, 1, seconds * 1000) > 0;
    }
    int wait()
    {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return *status_;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::optional<int> status_;
    std::string errors_;
};
