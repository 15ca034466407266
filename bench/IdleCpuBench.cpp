// The app's CPU share at rest in its window: a new merchant-app process, signed in (login data stored in its home)
// against the stand-in server on 127.0.0.1, opens its window on the display named by DISPLAY and is left alone on
// the home tab. After a settling time its user and system CPU time over a quiet stretch of real time comes from
// /proc/<pid>/stat. Printed as idle_cpu_percent (of one core) against the target of 1 %.
// Needs a display (run it under xvfb-run); without one it reports the skip.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "tests/support/SignedInMerchant.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"


namespace {

namespace fs = std::filesystem;

constexpr double kTargetPercent = 1.0;
constexpr auto kSettle = std::chrono::seconds(4);
constexpr auto kQuiet = std::chrono::seconds(10);

// A home where the guide was seen and the merchant is signed in.
void prepareSignedInHome(const fs::path& home, server::StandInServer& server) {
    platform::EnvironmentScope environment({.virtualClock = false, .temporaryHome = false});
    platform::FileManager::setAppHome(home.string());
    testsupport::markGuideSeen();
    testsupport::storeSignedIn(server.signIn("13800000000").value_or("token-of-13800000000"), "13800000000");
}

// User plus system CPU seconds of a process so far; negative when it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // Fields after the command name (which is in parentheses and may hold blanks): state is field 3, utime 14.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void IdleCpuOnTheHomeTab(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display (run under xvfb-run)");
        for (auto _ : state) {
        }
        return;
    }
    auto& server = bench::standIn();
    const fs::path home = fs::temp_directory_path() / ("merchant-idle-bench-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    prepareSignedInHome(home, server);

    std::vector<std::string> env = bench::appEnvironment(server, home, true);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string program = bench::appPath().string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    double percent = -1;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("merchant-app could not start");
            break;
        }
        std::this_thread::sleep_for(kSettle);
        const double before = cpuSeconds(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kQuiet);
        const double after = cpuSeconds(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (before < 0 || after < 0) {
            state.SkipWithError("merchant-app ended before the measurement (no window?)");
            break;
        }
        percent = 100 * (after - before) / wall;
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(home);
    state.counters["idle_cpu_percent"] = percent;
    state.counters["target_percent"] = kTargetPercent;
    state.counters["within_target"] = percent >= 0 && percent <= kTargetPercent ? 1 : 0;
}

BENCHMARK(IdleCpuOnTheHomeTab)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
