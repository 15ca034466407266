#pragma once
// What several benchmark programs share: the stand-in server they run against, the path of the app they start,
// and console reporters that keep the figures a program's main prints against its target.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "server/StandInServer.h"

extern char** environ;

namespace bench {

// One stand-in server for the whole program, started on a free port on first use.
inline server::StandInServer& standIn() {
    static server::StandInServer server;
    if (!server.isRunning()) server.start(0);
    return server;
}

// The merchant-app built beside this benchmark program (<build>/app/merchant-app).
inline std::filesystem::path appPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / "merchant-app";
}

// The environment of an app started against `server` with its home at `home`: this program's environment less the
// app's own settings (and less DISPLAY unless the app is to open its window), plus the server's addresses, the home
// and SDL's dummy audio driver.
inline std::vector<std::string> appEnvironment(const server::StandInServer& server, const std::filesystem::path& home,
                                               bool withDisplay) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("MERCHANT_", 0) == 0 || (!withDisplay && entry.rfind("DISPLAY=", 0) == 0)) continue;
        env.push_back(entry);
    }
    env.push_back("MERCHANT_HOME=" + home.string());
    env.push_back("MERCHANT_API_BASE=" + server.baseUrl());
    env.push_back("MERCHANT_IMAGE_BASE=" + server.imageBaseUrl());
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// Prints the usual table and remembers each run's real time per iteration, by benchmark name, so that main can
// print the ratio of two of them against its target. Runs that failed are left out.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Prints the usual table and keeps the median of each repeated benchmark, in its time unit, by run name
// ("Name/arg/repeats:5") and by function name ("Name"; the last run of that function).
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Median {
        double real = 0;
        double cpu = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const Median median{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            byRun[run.run_name.str()] = median;
            byFunction[run.run_name.function_name] = median;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Median> byRun;
    std::map<std::string, Median> byFunction;
};

}  // namespace bench
