// merchant-server: runs the stand-in business API, image host, music and details pages on
// 127.0.0.1 until it is killed.
//   merchant-server [--port N] [--seed FILE] [--fail ROUTE=FAILURE]...
// Each --fail switches a route to a failure (see Failure::parse), e.g. --fail legal/notice/list=500,
// --fail user/logout=code:100001:退出失败, --fail images/ad/wide.jpg=delay:3000,
// --fail 'manager/index.php?mod=notice&act=detail=500' (the route ends where a failure spelling follows "=").
// A port that is already in use ends it at once with status 1.

#include "server/StandInServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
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

int usage()
{
    std::cerr << "usage: merchant-server [--port N] [--seed FILE] [--fail ROUTE=FAILURE]...\n"
                 "  FAILURE: 500, content-type, not-json, null, array, text, empty, delay[:MS], code:N[:MESSAGE],\n"
                 "           body:JSON, oversize[:BYTES]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int port = 8780;
    std::string seed = server::StandInServer::defaultSeedPath().string();
    std::vector<std::pair<std::string, server::Failure>> failures;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) return usage();
            port = static_cast<int>(value);
        } else if (argument == "--seed" && i + 1 < argc) {
            seed = argv[++i];
        } else if (argument == "--fail" && i + 1 < argc) {
            auto failure = server::FailureSwitch::parse(argv[++i]);
            if (!failure) return usage();
            failures.emplace_back(std::move(failure->route), std::move(failure->failure));
        } else {
            return usage();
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
