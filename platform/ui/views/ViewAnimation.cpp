#include "platform/ui/views/ViewAnimation.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <utility>

namespace platform::ui {

namespace {

// The platform's shared animation state: the switch and the open blocks, innermost last. It lives in the current
// environment, so each test starts with animations on and no block open.
struct BlockAnimationState {
    bool enabled = true;
    std::vector<std::shared_ptr<ViewAnimation>> open;
    static BlockAnimationState& shared() { return Environment::current().get<BlockAnimationState>(); }
};

}  // namespace

ViewAnimation::ViewAnimation(std::function<void(bool)> completion, bool repeats)
    : completion_(std::move(completion)), repeats_(repeats) {}

bool ViewAnimation::areEnabled() { return BlockAnimationState::shared().enabled; }

void ViewAnimation::setEnabled(bool enabled) { BlockAnimationState::shared().enabled = enabled; }

bool ViewAnimation::isInBlock() { return !BlockAnimationState::shared().open.empty(); }

std::shared_ptr<ViewAnimation> ViewAnimation::current() {
    const auto& open = BlockAnimationState::shared().open;
    return open.empty() ? nullptr : open.back();
}

void ViewAnimation::runBlock(const std::shared_ptr<ViewAnimation>& animation, const std::function<void()>& animations) {
    if (!animations) return;
    auto& open = BlockAnimationState::shared().open;
    open.push_back(animation);
    const std::size_t depth = open.size();
    animations();
    // A block that ran performWithoutAnimation restored the stack; anything else left open is closed here.
    open.resize(depth - 1);
}

void ViewAnimation::runWithoutAnimation(const std::function<void()>& actions) {
    auto& state = BlockAnimationState::shared();
    const bool was = state.enabled;
    auto open = std::exchange(state.open, {});
    state.enabled = false;
    if (actions) actions();
    state.enabled = was;
    state.open = std::move(open);
}

void ViewAnimation::propertyInterrupted() {
    if (over_) return;
    interrupted_ = true;
    if (--running_ <= 0) finish(false, true);
}

void ViewAnimation::reachedEnd() { finish(!interrupted_, false); }

void ViewAnimation::holdFramesWhileRunning() {
    if (over_ || running_ <= 0) return;
    if (auto* marks = DisplayMarks::unlessEnding()) frames_ = marks->beginActivity();
}

void ViewAnimation::finish(bool finished, bool deferred) {
    if (over_) return;
    over_ = true;
    frames_.end();
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (!completion) return;
    if (deferred) {
        // Interrupted inside a setter, maybe inside another block: the completion runs on its own turn.
        RunLoop::main().async([completion = std::move(completion), finished] { completion(finished); });
    } else {
        completion(finished);
    }
}

}  // namespace platform::ui
