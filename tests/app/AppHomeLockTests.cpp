// The home lock as the app holds it: while one merchant-app lives on a home, a second merchant-app on the same home
// is refused, and the first keeps the home to the end.

#include "app/AppMain.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HomeLock.h"
#include "server/StandInServer.h"
#include "tests/support/AppProgram.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>


namespace {

using namespace std::chrono_literals;

// A merchant-app program running a script read from a pipe, on `home`, against `server`.
class RunningApp {
public:
    RunningApp(const std::string& home, const server::StandInServer& server) {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        pid_ = testsupport::spawnAppProgram(MERCHANT_APP_PATH, "-", home, server, &actions);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        in_ = input[1];
        out_ = output[0];
    }
    ~RunningApp() {
        endInput();
        if (out_ >= 0) ::close(out_);
        if (pid_ > 0 && !exitStatus()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bool started() const { return pid_ > 0 && in_ >= 0 && out_ >= 0; }
    // Sends one script line and waits until what the app writes holds `expected` (a dump writes its path): the
    // app has launched and runs. A generous bound that returns as soon as the answer is there. What was written.
    std::string ask(const std::string& line, const std::string& expected) {
        const std::string sent = line + "\n";
        if (::write(in_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return {};
        std::string answer;
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (answer.find(expected) == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd readable{out_, POLLIN, 0};
            if (::poll(&readable, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        return answer;
    }
    // Ends the script: the app ends as its script does.
    void endInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    // The exit status once the app has ended within a generous bound; none while it runs.
    std::optional<int> exitStatus() {
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (pid_ > 0 && !status_ && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::optional<int> status_;
};

TEST(AppHomeLock, WhileOneAppLivesASecondAppOnTheSameHomeIsRefused) {
    server::StandInServer server;
    ASSERT_TRUE(server.start());
    platform::EnvironmentScope scope;  // a folder of this test's own
    const std::string home = scope.home() + "/app-home";

    RunningApp first(home, server);
    ASSERT_TRUE(first.started());
    const std::string ready = first.ask("dump " + scope.home() + "/ready.json", "ready.json");
    ASSERT_NE(ready.find("ready.json"), std::string::npos) << "the first app did not answer: " << ready;
    // The first app holds its home while it runs, not only while it takes it.
    EXPECT_EQ(platform::HomeLock(home).state(), platform::HomeLock::State::InUse);

    RunningApp second(home, server);
    ASSERT_TRUE(second.started());
    second.endInput();
    EXPECT_EQ(second.exitStatus(), AppMain::kHomeInUseStatus);

    first.endInput();
    EXPECT_EQ(first.exitStatus(), 0);
    EXPECT_TRUE(platform::HomeLock(home).held());
}

}  // namespace
