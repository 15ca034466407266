// The app at rest in its window: a new merchant-app process against the stand-in server on 127.0.0.1 opens its
// window on the display named by DISPLAY and is left alone, after a settling time, for a quiet stretch of real
// time; its user and system CPU time over that stretch comes from /proc/<pid>/stat, its resident memory at the end
// from /proc/<pid>/status.
// - IdleCpuOnTheHomeTab: signed in (login data stored in its home), on the home tab. Prints idle_cpu_percent (of
//   one core, target 1 %) and window_rss_mb (the window's resident memory, target 80 MB).
// - CaretBlinkCpu: in this process, the window host showing an empty focused field with its blinking caret, left
//   alone; this process's CPU time over the quiet stretch (getrusage). Prints caret_cpu_percent (target 1 %).
// Needs a display (run it under xvfb-run); without one it says it cannot run here and exits with 77 (skipped).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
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
#include "platform/foundation/RunLoop.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/textinput/TextField.h"


namespace {

namespace fs = std::filesystem;

constexpr double kTargetPercent = 1.0;
constexpr double kTargetResidentMB = 80;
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

// Resident memory of a process in megabytes; negative when it is gone.
double residentMB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

struct AtRest {
    double cpuPercent = -1;
    double residentMB = -1;
};

// Starts the app on `home`, lets it settle, runs `prepare` (given the app's process), and measures the quiet
// stretch that follows. An error ends the benchmark with its reason.
AtRest measureAtRest(benchmark::State& state, server::StandInServer& server, const fs::path& home,
                     const std::function<bool()>& prepare) {
    std::vector<std::string> env = bench::appEnvironment(server, home, true);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string program = bench::appPath().string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    AtRest rest;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        state.SkipWithError("merchant-app could not start");
        return rest;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(kSettle);
    if (!prepare()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        state.SkipWithError("the app's window could not be driven (xdotool)");
        return rest;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = cpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kQuiet);
    const double after = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rest.residentMB = residentMB(pid);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (before < 0 || after < 0) {
        state.SkipWithError("merchant-app ended before the measurement (no window?)");
        return {};
    }
    rest.cpuPercent = 100 * (after - before) / wall;
    return rest;
}

fs::path freshHome(const std::string& name) {
    const fs::path home = fs::temp_directory_path() / ("merchant-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

void IdleCpuOnTheHomeTab(benchmark::State& state) {
    auto& server = bench::standIn();
    const fs::path home = freshHome("idle-bench");
    prepareSignedInHome(home, server);
    AtRest rest;
    for (auto _ : state) rest = measureAtRest(state, server, home, [] { return true; });
    fs::remove_all(home);
    state.counters["idle_cpu_percent"] = rest.cpuPercent;
    state.counters["idle_target_percent"] = kTargetPercent;
    state.counters["window_rss_mb"] = rest.residentMB;
    state.counters["rss_target_mb"] = kTargetResidentMB;
    state.counters["within_targets"] = rest.cpuPercent >= 0 && rest.cpuPercent <= kTargetPercent &&
                                               rest.residentMB > 0 && rest.residentMB <= kTargetResidentMB
                                           ? 1
                                           : 0;
}

// This process's user and system CPU seconds so far.
double ownCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void CaretBlinkCpu(benchmark::State& state) {
    using namespace platform::ui;
    double percent = -1;
    for (auto _ : state) {
        platform::EnvironmentScope environment({.virtualClock = false});
        auto window = std::make_shared<Window>(Screen::main().bounds());
        window->setBackgroundColor(Color::white());
        auto field = std::make_shared<TextField>(Rect{20, 200, 280, 40});
        field->setPlaceholder("账号");
        window->addSubview(field);
        window->makeKeyAndVisible();
        platform::render::WindowHost host;
        if (!host.open("caret bench")) {
            state.SkipWithError("the window could not open");
            break;
        }
        field->becomeFirstResponder();
        auto& loop = platform::RunLoop::main();
        loop.useRealClock();
        double before = -1, after = -1, wall = 0;
        std::chrono::steady_clock::time_point start;
        const double settle = std::chrono::duration<double>(kSettle).count();
        const double quiet = std::chrono::duration<double>(kQuiet).count();
        loop.after(settle, [&] {
            before = ownCpuSeconds();
            start = std::chrono::steady_clock::now();
        });
        loop.after(settle + quiet, [&] {
            after = ownCpuSeconds();
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            loop.stop();
        });
        host.run("caret bench");
        if (before >= 0 && after >= 0 && wall > 0) percent = 100 * (after - before) / wall;
    }
    state.counters["caret_cpu_percent"] = percent;
    state.counters["caret_target_percent"] = kTargetPercent;
    state.counters["within_target"] = percent >= 0 && percent <= kTargetPercent ? 1 : 0;
}

BENCHMARK(IdleCpuOnTheHomeTab)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(CaretBlinkCpu)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "IdleCpuBench: cannot run here: no display (run it under xvfb-run); skipped\n");
        return 77;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
