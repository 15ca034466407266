// Request cost on loopback: Httphelper::AFGET (worker thread, curl multi, answer checks, JSON decoding, delivery on
// the main run loop) against the same GET made with the plain libcurl easy interface and a bare JSON parse, both
// against the stand-in server's version check.
//
// Both figures are for information, and there is no target: the CPU a request costs (battery), the process's CPU
// time per request, the worker thread's included, with the stand-in server in a process of its own so that its
// work is not counted; and the wall time, where on loopback most of the gap is the two thread wake-ups of a
// hand-off to the worker and back (transfers stay on their worker thread, by design).
//
// Loopback round trips drift by tens of percent from second to second with whatever else the machine does, so
// the two are measured in alternating rounds and compared round by round: each figure is the median over the
// rounds of (helper / raw), each the mean of one round's requests.
//
//   RequestBench [rounds] [requests per round]     (defaults 21 and 150)

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Httphelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "server/StandInServer.h"

namespace {

using Clock = std::chrono::steady_clock;

const platform::Value::Dictionary kParams{{"versionName", "1.0.0"}, {"version", 2}};

// One request through the app's request helper; false when it failed.
bool helperRoundTrip(const std::string& url) {
    auto& loop = platform::RunLoop::main();
    bool done = false;
    bool failed = false;
    auto subscription = Httphelper::AFGET(url, platform::Value(kParams))
                            .subscribe([](const platform::Value&) {}, [&](const platform::Error&) { failed = done = true; },
                                       [&] { done = true; });
    loop.runUntil([&] { return done; }, 10);
    return done && !failed;
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The same GET with one reused easy handle and a bare parse.
class RawClient {
public:
    explicit RawClient(const std::string& url) : easy_(curl_easy_init()) {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, 10000L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~RawClient() { curl_easy_cleanup(easy_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool roundTrip() {
        body_.clear();
        long status = 0;
        if (curl_easy_perform(easy_) != CURLE_OK || curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            status != 200)
            return false;
        const auto answer = nlohmann::json::parse(body_, nullptr, false);
        return !answer.is_discarded();
    }

private:
    CURL* easy_;
    std::string body_;
};

double processCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Mean wall and process CPU microseconds per request of `count` calls; negative when one failed.
struct Cost {
    double wall = -1;
    double cpu = -1;
};
template <typename Request>
Cost meanCost(int count, Request&& request) {
    const auto start = Clock::now();
    const double cpuStart = processCpuMicroseconds();
    for (int i = 0; i < count; ++i)
        if (!request()) return {};
    return {std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count,
            (processCpuMicroseconds() - cpuStart) / count};
}

// The stand-in server in a child process: its port, or 0 when it did not start. The child ends when `control`
// (the write end kept here) is closed.
int startServerProcess(pid_t& child, int& control) {
    int portPipe[2];
    int controlPipe[2];
    if (::pipe(portPipe) != 0 || ::pipe(controlPipe) != 0) return 0;
    child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        ::close(portPipe[0]);
        ::close(controlPipe[1]);
        server::StandInServer server;
        const int port = server.start() ? server.port() : 0;
        (void)!::write(portPipe[1], &port, sizeof port);
        char byte = 0;
        while (::read(controlPipe[0], &byte, 1) > 0) {
        }
        server.stop();
        ::_exit(0);
    }
    ::close(portPipe[1]);
    ::close(controlPipe[0]);
    control = controlPipe[1];
    int port = 0;
    if (::read(portPipe[0], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) port = 0;
    ::close(portPipe[0]);
    return port;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Series {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double low() const { return *std::min_element(values.begin(), values.end()); }
    double high() const { return *std::max_element(values.begin(), values.end()); }
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int perRound = argc > 2 ? std::max(1, std::atoi(argv[2])) : 150;

    // The server forks before this process has any thread of its own.
    pid_t serverProcess = 0;
    int serverControl = -1;
    const int port = startServerProcess(serverProcess, serverControl);
    if (port == 0) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return 1;
    }
    const std::string baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    const std::string helperUrl = baseUrl + "base/appversion";
    RawClient raw(baseUrl + "base/appversion?source=IOS&version=2&versionName=1.0.0");

    // Warm both paths (worker thread, connection set-up code, allocator) before anything counts.
    meanCost(perRound / 3 + 1, [&] { return helperRoundTrip(helperUrl); });
    meanCost(perRound / 3 + 1, [&] { return raw.roundTrip(); });

    Series helperWall, rawWall, wallRatios, helperCpu, rawCpu, cpuRatios;
    int status = 0;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first so neither always follows the other.
        Cost helper, plain;
        if (round % 2 == 0) {
            helper = meanCost(perRound, [&] { return helperRoundTrip(helperUrl); });
            plain = meanCost(perRound, [&] { return raw.roundTrip(); });
        } else {
            plain = meanCost(perRound, [&] { return raw.roundTrip(); });
            helper = meanCost(perRound, [&] { return helperRoundTrip(helperUrl); });
        }
        if (helper.wall < 0 || plain.wall <= 0 || plain.cpu <= 0) {
            std::fprintf(stderr, "a request failed in round %d\n", round + 1);
            status = 1;
            break;
        }
        helperWall.add(helper.wall);
        rawWall.add(plain.wall);
        wallRatios.add(helper.wall / plain.wall);
        helperCpu.add(helper.cpu);
        rawCpu.add(plain.cpu);
        cpuRatios.add(helper.cpu / plain.cpu);
    }
    ::close(serverControl);
    ::waitpid(serverProcess, nullptr, 0);
    if (status != 0) return status;

    std::printf("rounds %d x %d requests each\n", rounds, perRound);
    std::printf("Httphelper AFGET  CPU  median %.1f us per request (rounds %.1f to %.1f)\n", median(helperCpu.values),
                helperCpu.low(), helperCpu.high());
    std::printf("raw libcurl       CPU  median %.1f us per request (rounds %.1f to %.1f)\n", median(rawCpu.values),
                rawCpu.low(), rawCpu.high());
    std::printf("Httphelper AFGET  wall median %.1f us (rounds %.1f to %.1f)\n", median(helperWall.values),
                helperWall.low(), helperWall.high());
    std::printf("raw libcurl       wall median %.1f us (rounds %.1f to %.1f)\n", median(rawWall.values),
                rawWall.low(), rawWall.high());
    std::printf("round trip (wall, for information): Httphelper AFGET / raw libcurl, median of rounds %.2fx (rounds "
                "%.2f to %.2f)\n",
                median(wallRatios.values), wallRatios.low(), wallRatios.high());
    std::printf("CPU per request (for information): %.2fx (Httphelper AFGET / raw libcurl, median of rounds; rounds "
                "%.2f to %.2f)\n",
                median(cpuRatios.values), cpuRatios.low(), cpuRatios.high());
    return 0;
}
