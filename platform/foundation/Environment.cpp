#include "platform/foundation/Environment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

std::atomic<Environment*> pushed{nullptr};

Environment& processEnvironment() {
    static Environment instance;
    return instance;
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

bool Environment::isEnding() const {
    std::lock_guard lock(mutex_);
    return destroying_;
}

void* Environment::create(std::size_t slot, const char* typeName, Factory factory) {
    std::lock_guard lock(mutex_);
    if (void* member = slots_[slot].load(std::memory_order_acquire)) return member;
    if (destroying_) {
        // A destructor reached for a member that is already gone. Making it anew here would start it up (a
        // worker thread, a library's global set-up) in the middle of the teardown.
        std::fprintf(stderr, "Environment: a member (%s) was asked for while the environment was being destroyed\n",
                     typeName);
        std::abort();
    }
    std::shared_ptr<void> object = factory();
    // The constructor may have reached this slot again through another member; the first one made stays.
    if (void* member = slots_[slot].load(std::memory_order_acquire)) return member;
    void* raw = object.get();
    members_.push_back({slot, std::move(object)});
    slots_[slot].store(raw, std::memory_order_release);
    return raw;
}

std::shared_ptr<void> Environment::member(std::size_t slot) const {
    std::lock_guard lock(mutex_);
    for (const Member& m : members_)
        if (m.slot == slot) return m.object;
    return nullptr;
}

void Environment::destroyMembers() {
    {
        std::lock_guard lock(mutex_);
        destroying_ = true;
    }
    // Newest first. A member may still use the ones made before it in its destructor.
    for (;;) {
        Member member;
        {
            std::lock_guard lock(mutex_);
            if (members_.empty()) break;
            member = std::move(members_.back());
            members_.pop_back();
            slots_[member.slot].store(nullptr, std::memory_order_release);
        }
        member.object.reset();
    }
    std::lock_guard lock(mutex_);
    destroying_ = false;
}

void Environment::push(Environment& environment) {
    environment.previous_ = pushed.load(std::memory_order_acquire);
    pushed.store(&environment, std::memory_order_release);
}

void Environment::pop(Environment& environment) { pushed.store(environment.previous_, std::memory_order_release); }

}  // namespace platform
