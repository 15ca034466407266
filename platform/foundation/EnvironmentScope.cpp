// A test's environment: pushed with a virtual clock and a temporary app home, which the end of the scope removes.
// Kept apart from Environment.cpp so that the environment knows nothing of the members it holds.

#include "platform/foundation/Environment.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::string makeTemporaryHome() {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = base / ("merchant-env-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(path, ec)) return path.string();
    }
    return {};
}

}  // namespace

EnvironmentScope::EnvironmentScope() : EnvironmentScope(Options{}) {}

EnvironmentScope::EnvironmentScope(Options options) : environment_(std::make_unique<Environment>()) {
    Environment::push(*environment_);
    if (options.virtualClock) RunLoop::main().useVirtualClock();
    if (options.temporaryHome) {
        home_ = makeTemporaryHome();
        FileManager::setAppHome(home_);
    }
}

EnvironmentScope::~EnvironmentScope() {
    environment_->destroyMembers();
    Environment::pop(*environment_);
    if (!home_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

}  // namespace platform
