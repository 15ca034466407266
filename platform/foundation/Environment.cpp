#include "platform/foundation/Environment.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::atomic<Environment*> pushed{nullptr};

Environment& processEnvironment() {
    static Environment instance;
    return instance;
}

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

Environment::Environment() = default;

Environment::~Environment() { destroyMembers(); }

Environment& Environment::current() {
    if (Environment* top = pushed.load(std::memory_order_acquire)) return *top;
    return processEnvironment();
}

std::size_t Environment::nextSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= kMaxMembers) std::abort();  // raise kMaxMembers
    return slot;
}

std::size_t Environment::memberCount() const {
    std::lock_guard lock(mutex_);
    return members_.size();
}

void* Environment::create(std::size_t slot, Factory factory) {
    std::lock_guard lock(mutex_);
    if (void* member = slots_[slot].load(std::memory_order_acquire)) return member;
    std::shared_ptr<void> object = factory();
    // The constructor may have reached this slot again through another member; the first one made stays.
    if (void* member = slots_[slot].load(std::memory_order_acquire)) return member;
    void* raw = object.get();
    members_.push_back({slot, std::move(object)});
    slots_[slot].store(raw, std::memory_order_release);
    return raw;
}

void Environment::destroyMembers() {
    // Newest first. A destructor that reaches for a member already gone gets a fresh one, which is destroyed in
    // turn: the loop ends when no destructor makes new members any more (bounded, against a pair of members
    // that keep re-creating each other).
    for (std::size_t destroyed = 0; destroyed < 16 * kMaxMembers; ++destroyed) {
        Member member;
        {
            std::lock_guard lock(mutex_);
            if (members_.empty()) return;
            member = std::move(members_.back());
            members_.pop_back();
            slots_[member.slot].store(nullptr, std::memory_order_release);
        }
        member.object.reset();
    }
}

EnvironmentScope::EnvironmentScope() : EnvironmentScope(Options{}) {}

EnvironmentScope::EnvironmentScope(Options options) : environment_(std::make_unique<Environment>()) {
    environment_->previous_ = pushed.load(std::memory_order_acquire);
    pushed.store(environment_.get(), std::memory_order_release);
    if (options.virtualClock) RunLoop::main().useVirtualClock();
    if (options.temporaryHome) {
        home_ = makeTemporaryHome();
        FileManager::setAppHome(home_);
    }
}

EnvironmentScope::~EnvironmentScope() {
    environment_->destroyMembers();
    pushed.store(environment_->previous_, std::memory_order_release);
    if (!home_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
}

}  // namespace platform
