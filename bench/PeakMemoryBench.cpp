// Peak resident memory of a scripted visit to every screen the headless tour reaches (the first-launch guide, the
// login, the tab bar, the published box with its pictures and music, and whatever screens the tour visits as they
// join it): a new merchant-app process runs the tour as its script against the stand-in server on 127.0.0.1, and
// its peak resident set comes from the kernel when it exits. Printed as peak_rss_mb against the target of 60 MB, with
// the split of the largest resident set seen while it ran (sampled every few milliseconds): file_mb, pages of
// libraries, fonts and other mapped files, and anon_mb, the process's own memory (heap, stacks, pictures, surfaces).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "app/AppMain.h"
#include "server/StandInServer.h"


namespace {

namespace fs = std::filesystem;

constexpr double kTargetMegabytes = 60;

// The resident set of `pid` now, whole and its anonymous part, in kilobytes (zeros when it cannot be read).
struct Resident {
    long total = 0;
    long anonymous = 0;
};
Resident residentOf(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Resident resident;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string key;
        long kilobytes = 0;
        fields >> key >> kilobytes;
        if (key == "Rss:") resident.total = kilobytes;
        if (key == "Anonymous:") resident.anonymous = kilobytes;
    }
    return resident;
}

void PeakMemoryOfTheTour(benchmark::State& state) {
    auto& server = bench::standIn();
    const fs::path work = fs::temp_directory_path() / ("merchant-memory-bench-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "home");
    const fs::path script = work / "tour.txt";
    std::ofstream(script) << AppMain::tourScript((work / "shots").string());
    fs::create_directories(work / "shots");

    std::vector<std::string> env = bench::appEnvironment(server, work / "home", false);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string program = bench::appPath().string();
    std::string flag = "--script", path = script.string();
    char* argv[] = {const_cast<char*>(program.c_str()), flag.data(), path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    double peakMegabytes = 0;
    Resident largest;
    for (auto _ : state) {
        fs::remove_all(work / "home");
        fs::create_directories(work / "home");
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("merchant-app could not start");
            break;
        }
        int status = 0;
        rusage usage{};
        // Samples the split while it runs; the kernel's figure at the end is the true peak.
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            const Resident now = residentOf(pid);
            if (now.total > largest.total) largest = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tour script failed");
            break;
        }
        peakMegabytes = std::max(peakMegabytes, usage.ru_maxrss / 1024.0);  // ru_maxrss is in kilobytes
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove_all(work);
    state.counters["peak_rss_mb"] = peakMegabytes;
    state.counters["file_mb"] = (largest.total - largest.anonymous) / 1024.0;
    state.counters["anon_mb"] = largest.anonymous / 1024.0;
    state.counters["target_mb"] = kTargetMegabytes;
    state.counters["within_target"] = peakMegabytes <= kTargetMegabytes ? 1 : 0;
}

BENCHMARK(PeakMemoryOfTheTour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
