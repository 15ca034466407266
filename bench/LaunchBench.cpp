// Launch to the first drawn frame of the login screen (the guide already seen, no token stored), headless, against
// the stand-in server on 127.0.0.1:
//   ProcessStartToLoginFrame  a new merchant-app process running the one-line script "shot FILE", from the spawn to
//                             its exit. Its counters: png_write_ms, what writing that frame as a PNG takes (measured
//                             here on the same frame), and to_frame_ms, the time per run less the PNG writing: process
//                             start to the first drawn frame. The target is at most 50 ms. cpu_ms is the
//                             process's own processor time per run (user and system, PNG writing included), which
//                             a busy machine disturbs less than the elapsed time.
//   LaunchToLoginFrame        in this process: delegate launch, the root screen's push, layout and render.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "app/AppBuildInfo.h"
#include "app/AppDelegate.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "common/AppConfig.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An app home where the guide was seen for this version.
std::string makeHome(const std::string& name) {
    const fs::path home = fs::temp_directory_path() / ("merchant-launch-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    platform::EnvironmentScope environment({.virtualClock = false, .temporaryHome = false});
    platform::FileManager::setAppHome(home.string());
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::ui::GuidePagerViewController::kVersionKey,
                           platform::Value(platform::Bundle::main().shortVersionString()));
    defaults.synchronize();
    return home.string();
}

// One launch in this process: an environment of its own (real clock) on `home`'s data, pointed at the stand-in.
struct InProcessLaunch {
    platform::EnvironmentScope environment{{.virtualClock = false, .temporaryHome = false}};
    std::shared_ptr<AppDelegate> delegate;
};

// Launches the application (the login screen pushed).
std::unique_ptr<InProcessLaunch> launchInProcess(const std::string& home) {
    auto launch = std::make_unique<InProcessLaunch>();
    platform::FileManager::setAppHome(home);
    AppConfig::setBusinessBaseUrl(bench::standIn().baseUrl());
    AppConfig::setImageBaseUrl(bench::standIn().imageBaseUrl());
    launch->delegate = std::make_shared<AppDelegate>();
    auto& application = platform::Application::shared();
    application.setDelegate(launch->delegate);
    application.finishLaunching({});
    application.becomeActive();
    while (platform::RunLoop::main().runPending()) {
    }
    return launch;
}

void tearDownInProcess(std::unique_ptr<InProcessLaunch>& launch) {
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);  // lets the version answer arrive
    launch->delegate.reset();
    launch.reset();
}

// Milliseconds to write the login screen's frame as a PNG (median of a few runs).
double pngWriteMilliseconds(const std::string& home) {
    auto launch = launchInProcess(home);
    platform::render::Renderer renderer;
    const auto surface = renderer.render(*launch->delegate->window(), platform::ui::Screen::main().scale());
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const auto start = std::chrono::steady_clock::now();
        surface.writePNG((fs::path(home) / "png-write.png").string());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    tearDownInProcess(launch);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void ProcessStartToLoginFrame(benchmark::State& state) {
    const fs::path app = bench::appPath();
    if (!fs::exists(app)) {
        state.SkipWithError("merchant-app is not built");
        return;
    }
    auto& server = bench::standIn();
    const std::string home = makeHome("process");
    const double pngMs = pngWriteMilliseconds(home);
    const fs::path script = fs::path(home) / "first-frame.txt";
    const fs::path shot = fs::path(home) / "first-frame.png";
    std::ofstream(script) << "shot " << shot.string() << "\n";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("MERCHANT_", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("MERCHANT_HOME=" + home);
    env.push_back("MERCHANT_API_BASE=" + server.baseUrl());
    env.push_back("MERCHANT_IMAGE_BASE=" + server.imageBaseUrl());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string appText = app.string(), flag = "--script", scriptText = script.string();
    char* argv[] = {appText.data(), flag.data(), scriptText.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    double totalMs = 0;
    double cpuMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start merchant-app");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("merchant-app failed the script");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        totalMs += seconds * 1000;
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        ++runs;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (runs > 0) {
        state.counters["png_write_ms"] = pngMs;
        state.counters["to_frame_ms"] = totalMs / runs - pngMs;
        state.counters["cpu_ms"] = cpuMs / runs;
    }
    fs::remove_all(home);
}

void LaunchToLoginFrame(benchmark::State& state) {
    const std::string home = makeHome("in-process");
    platform::render::Renderer renderer;
    for (auto _ : state) {
        auto launch = launchInProcess(home);
        auto surface = renderer.render(*launch->delegate->window(), platform::ui::Screen::main().scale());
        benchmark::DoNotOptimize(surface.width());
        state.PauseTiming();
        tearDownInProcess(launch);  // the version answer arrives outside the measurement
        state.ResumeTiming();
    }
    fs::remove_all(home);
}

}  // namespace

BENCHMARK(ProcessStartToLoginFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(LaunchToLoginFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)
    ->ReportAggregatesOnly(true);

namespace {

// Prints the usual table and keeps the median of the process start to the first frame.
class FirstFrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            if (run.run_name.function_name != "ProcessStartToLoginFrame") continue;
            if (auto it = run.counters.find("to_frame_ms"); it != run.counters.end()) toFrameMs = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double toFrameMs = -1;
};

}  // namespace

int main(int argc, char** argv) {
    platform::Bundle::setLaunchInfo(AppBuildInfo::bundleLaunchInfo());
    benchmark::Initialize(&argc, argv);
    FirstFrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.toFrameMs >= 0)
        std::printf("Process start to the first drawn login frame, headless: median %.1f ms (target at most 50 ms)\n",
                    reporter.toFrameMs);
    benchmark::Shutdown();
    return 0;
}

