#include "platform/foundation/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {
struct Captures {
    std::mutex mutex;
    std::vector<std::weak_ptr<LogCapture::State>> live;
};
Captures& captures() {
    static Captures c;
    return c;
}
}  // namespace

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    auto& c = captures();
    std::lock_guard lock(c.mutex);
    c.live.push_back(state_);
}

LogCapture::~LogCapture() {
    if (!state_) return;  // moved from
    auto& c = captures();
    std::lock_guard lock(c.mutex);
    std::erase_if(c.live, [this](const std::weak_ptr<State>& w) {
        auto s = w.lock();
        return !s || s == state_;
    });
}

std::vector<std::string> LogCapture::lines() const {
    if (!state_) return {};
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
    const auto all = lines();
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void LogCapture::clear() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

void Log::write(std::string line) {
    {
        auto& c = captures();
        std::lock_guard lock(c.mutex);
        for (const auto& w : c.live) {
            if (auto s = w.lock()) {
                std::lock_guard inner(s->mutex);
                s->lines.push_back(line);
            }
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace platform
