#pragma once
// Starts a local test server's accept loop on a thread of its own and waits until it runs (stop() only ends a
// server that is already listening). The wait returns as soon as the server listens; its bound is generous, and a
// server that never starts fails the test that made it, with a message saying so, instead of hanging the suite.

#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

inline std::thread listenInBackground(const std::shared_ptr<httplib::Server>& server, const std::string& name) {
    // The thread holds the server too, so one that never started can be left behind without dying under it.
    std::thread thread([server] { server->listen_after_bind(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server->is_running()) {
        if (std::chrono::steady_clock::now() >= until) {
            thread.detach();
            throw std::runtime_error(name + " did not start listening within 60 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return thread;
}

}  // namespace testsupport
