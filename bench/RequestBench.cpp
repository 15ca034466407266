// Request round trip on loopback: Httphelper::AFGET (worker thread, curl multi, answer checks, JSON decoding,
// delivery on the main run loop) against the same GET made with the plain libcurl easy interface and a bare JSON
// parse, both against the stand-in server's version check. Target: the helper takes at most 1.25x the time.
//
// Loopback round trips drift by tens of percent from second to second with whatever else the machine does, so
// the two are measured in alternating rounds and compared round by round: the figure is the median over the
// rounds of (helper time / raw time), each time the mean of one round's requests.
//
//   RequestBench [rounds] [requests per round]     (defaults 21 and 150)

#include <curl/curl.h>
#include <nlohmann/json.hpp>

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

// Mean microseconds per request of `count` calls; negative when one failed.
template <typename Request>
double meanMicroseconds(int count, Request&& request) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        if (!request()) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int perRound = argc > 2 ? std::max(1, std::atoi(argv[2])) : 150;

    server::StandInServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in server did not start\n");
        return 1;
    }
    const std::string helperUrl = server.baseUrl() + "base/appversion";
    RawClient raw(server.baseUrl() + "base/appversion?source=IOS&version=2&versionName=1.0.0");

    // Warm both paths (worker thread, connection set-up code, allocator) before anything counts.
    meanMicroseconds(perRound / 3 + 1, [&] { return helperRoundTrip(helperUrl); });
    meanMicroseconds(perRound / 3 + 1, [&] { return raw.roundTrip(); });

    std::vector<double> helperTimes, rawTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first so neither always follows the other.
        double helper = 0, plain = 0;
        if (round % 2 == 0) {
            helper = meanMicroseconds(perRound, [&] { return helperRoundTrip(helperUrl); });
            plain = meanMicroseconds(perRound, [&] { return raw.roundTrip(); });
        } else {
            plain = meanMicroseconds(perRound, [&] { return raw.roundTrip(); });
            helper = meanMicroseconds(perRound, [&] { return helperRoundTrip(helperUrl); });
        }
        if (helper < 0 || plain <= 0) {
            std::fprintf(stderr, "a request failed in round %d\n", round + 1);
            return 1;
        }
        helperTimes.push_back(helper);
        rawTimes.push_back(plain);
        ratios.push_back(helper / plain);
        server.clearRequests();
    }
    std::printf("rounds %d x %d requests each\n", rounds, perRound);
    std::printf("Httphelper AFGET  median %.1f us (rounds %.1f to %.1f)\n", median(helperTimes),
                *std::min_element(helperTimes.begin(), helperTimes.end()),
                *std::max_element(helperTimes.begin(), helperTimes.end()));
    std::printf("raw libcurl       median %.1f us (rounds %.1f to %.1f)\n", median(rawTimes),
                *std::min_element(rawTimes.begin(), rawTimes.end()), *std::max_element(rawTimes.begin(), rawTimes.end()));
    std::printf("round trip: Httphelper AFGET / raw libcurl, median of rounds %.2fx (rounds %.2f to %.2f; target at "
                "most 1.25x)\n",
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    server.stop();
    return 0;
}
