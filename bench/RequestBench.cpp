// Request round trip on loopback: Httphelper::AFGET (worker thread, curl multi, answer checks, JSON decoding,
// delivery on the main run loop) against the same GET made with the plain libcurl easy interface and a bare JSON
// parse, both against the stand-in server's version check. Prints both times and their ratio; the target is at
// most 1.25x.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "bench/RatioReporter.h"
#include "common/Httphelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "server/StandInServer.h"

namespace {

server::StandInServer& standInServer() {
    static server::StandInServer instance;
    static const bool started = instance.start();
    if (!started) std::fprintf(stderr, "the stand-in server did not start\n");
    return instance;
}

const platform::Value::Dictionary kParams{{"versionName", "1.0.0"}, {"version", 2}};

void BM_HttphelperGet(benchmark::State& state) {
    const std::string url = standInServer().baseUrl() + "base/appversion";
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        bool failed = false;
        auto subscription = Httphelper::AFGET(url, platform::Value(kParams))
                                .subscribe([](const platform::Value& answer) { benchmark::DoNotOptimize(answer); },
                                           [&](const platform::Error&) { failed = done = true; },
                                           [&] { done = true; });
        loop.runUntil([&] { return done; }, 10);
        if (failed || !done) {
            state.SkipWithError("request failed");
            break;
        }
    }
    standInServer().clearRequests();
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_RawCurlGet(benchmark::State& state) {
    const std::string url = standInServer().baseUrl() + "base/appversion?source=IOS&version=2&versionName=1.0.0";
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        long status = 0;
        if (curl_easy_perform(easy) != CURLE_OK ||
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
            state.SkipWithError("request failed");
            break;
        }
        auto answer = nlohmann::json::parse(body, nullptr, false);
        benchmark::DoNotOptimize(answer);
    }
    curl_easy_cleanup(easy);
    standInServer().clearRequests();
}

BENCHMARK(BM_HttphelperGet)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawCurlGet)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto helper = reporter.times.find("BM_HttphelperGet/real_time");
    const auto raw = reporter.times.find("BM_RawCurlGet/real_time");
    if (helper != reporter.times.end() && raw != reporter.times.end() && raw->second > 0) {
        std::printf("round trip: Httphelper AFGET %.1f us vs raw libcurl %.1f us: %.2fx (target at most 1.25x)\n",
                    helper->second, raw->second, helper->second / raw->second);
    }
    standInServer().stop();
    return 0;
}
