// merchant-server: runs the stand-in business API, image host, music and details pages on
// 127.0.0.1 until it is stopped (SIGINT or SIGTERM). See printUsage() for the arguments, the defaults and the exit
// statuses. Each --fail switches a route to a failure (see FailureSwitch::parse), e.g. --fail legal/notice/list=500,
// --fail 'user/logout=code:100001:退出失败', --fail 'manager/index.php?mod=coupon&act=use=500' (the route ends
// where a failure spelling follows "=").

#include "server/StandInServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    stopRequested = 1;
}

constexpr int kDefaultPort = 8780;
constexpr int kUsageStatus = 2;

void printUsage(std::ostream& out)
{
    out << "usage: merchant-server [--port N] [--seed FILE] [--fail ROUTE=FAILURE]... [--log-requests]\n"
           "  --port N         listen on 127.0.0.1:N (default "
        << kDefaultPort
        << "; 0 picks a free port)\n"
           "  --seed FILE      the accounts and their data (default "
        << server::StandInServer::defaultSeedPath().string()
        << ")\n"
           "  --fail ROUTE=FAILURE\n"
           "                   answer ROUTE with FAILURE instead (default: no route fails); ROUTE is what\n"
           "                   --log-requests prints, e.g. legal/notice/list, manager/index.php?mod=coupon&act=use,\n"
           "                   images/ad/tall.png; FAILURE is 500, content-type, not-json, null, array, text, empty,\n"
           "                   delay[:MS] (default 11000), code:N[:MESSAGE], body:JSON, oversize[:BYTES]\n"
           "                   (default 16 MiB)\n"
           "  --log-requests   write one line per answer on standard error: METHOD ROUTE STATUS (default off)\n"
           "  --help           this text\n"
           "It prints the business and image base URLs on standard output and serves until SIGINT or SIGTERM.\n"
           "Exit status: 0 when stopped (or for --help), 1 when the seed cannot be read or the port is in use,\n"
        << "             " << kUsageStatus << " for arguments it does not understand.\n";
}

int refuse(const std::string& why)
{
    std::cerr << "merchant-server: " << why << "\n";
    printUsage(std::cerr);
    return kUsageStatus;
}

// One line per answer, written whole so that lines of concurrent answers never interleave.
void logAnswer(const server::RecordedRequest& request, int status)
{
    static std::mutex mutex;
    const std::string line = request.method + " " + request.route + " " + std::to_string(status) + "\n";
    std::lock_guard lock(mutex);
    std::cerr << line << std::flush;
}

}  // namespace

int main(int argc, char** argv)
{
    int port = kDefaultPort;
    std::string seed = server::StandInServer::defaultSeedPath().string();
    std::vector<std::pair<std::string, server::Failure>> failures;
    bool logRequests = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            printUsage(std::cout);
            return 0;
        } else if (argument == "--log-requests") {
            logRequests = true;
        } else if (argument == "--port" && hasValue) {
            const std::string text = argv[++i];
            char* end = nullptr;
            const long value = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || value < 0 || value > 65535) {
                return refuse("--port takes a number from 0 to 65535, not \"" + text + "\"");
            }
            port = static_cast<int>(value);
        } else if (argument == "--seed" && hasValue) {
            seed = argv[++i];
        } else if (argument == "--fail" && hasValue) {
            const std::string text = argv[++i];
            auto failure = server::FailureSwitch::parse(text);
            if (!failure) return refuse("--fail takes ROUTE=FAILURE, not \"" + text + "\"");
            failures.emplace_back(std::move(failure->route), std::move(failure->failure));
        } else if (argument == "--port" || argument == "--seed" || argument == "--fail") {
            return refuse(argument + " needs a value");
        } else {
            return refuse("unknown argument \"" + argument + "\"");
        }
    }

    // Before anything is served or printed: a caller that reads the address may stop the tool at once, and the
    // stop must still end it cleanly.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    server::StandInServer stand(seed);
    if (!stand.seedError().empty()) {
        std::cerr << "merchant-server: " << stand.seedError() << "\n";
        return 1;
    }
    for (const auto& [route, failure] : failures) stand.setFailure(route, failure);
    if (logRequests) stand.setAnswerObserver(logAnswer);
    if (!stand.start(port)) {
        std::cerr << "merchant-server: cannot listen on 127.0.0.1:" << port
                  << " (is another server using that port?)\n";
        return 1;
    }
    std::cout << "business base URL: " << stand.baseUrl() << "\n"
              << "image base URL:    " << stand.imageBaseUrl() << std::endl;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stand.stop();
    return 0;
}
