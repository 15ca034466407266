// merchant-server as a program: failure switches from its command line, and a port that is already taken.

#include "ServerTestClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// One run of the tool with its standard output and error read through pipes. A run still going when the test ends
// is stopped with SIGTERM.
class ToolRun {
public:
    explicit ToolRun(const std::vector<std::string>& arguments)
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> texts{MERCHANT_SERVER_TOOL};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, MERCHANT_SERVER_TOOL, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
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

    bool started() const { return pid_ > 0; }

    // The standard output up to its first line break; empty when the program ends (or `seconds` pass) first.
    std::string firstLine(int seconds = 60)
    {
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && readable(out_, seconds) && ::read(out_, &c, 1) == 1) line += c;
        return line.find('\n') == std::string::npos ? std::string() : line;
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

// The port of the "business base URL: http://127.0.0.1:PORT/" line; 0 when there is none.
int portOf(const std::string& line)
{
    const auto at = line.find("127.0.0.1:");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
}

TEST(ServerToolTest, RoutesWithAQueryAreSwitchedFromTheCommandLine)
{
    ToolRun run({"--port", "0", "--fail", "manager/index.php?mod=notice&act=detail=500", "--fail",
                 R"(user/login=body:{"code":100001,"message":"a=b"})"});
    ASSERT_TRUE(run.started());
    const int port = portOf(run.firstLine());
    ASSERT_GT(port, 0) << run.errors();

    httplib::Client http("127.0.0.1", port);
    const auto notice = http.Get("/manager/index.php?mod=notice&act=detail&id=1");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->status, 500);
    const auto login = http.Post("/user/login", httplib::Params{{"mobile", "13800000000"}, {"passwd", "123456"}});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->body, R"({"code":100001,"message":"a=b"})");
    // Routes without a switch answer as usual.
    const auto other = http.Get("/manager/index.php?mod=advertising&act=detail");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);

    run.terminate();
    EXPECT_EQ(run.exitStatus(), 0);
}

TEST(ServerToolTest, ABusyPortEndsTheToolWithAMessage)
{
    server::StandInServer first;
    ASSERT_TRUE(first.start(0));
    ToolRun second({"--port", std::to_string(first.port())});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.exitStatus(), 1);
    EXPECT_NE(second.errors().find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos)
        << second.errors();
}

}  // namespace
