// View: block animations and the properties they animate.
#include "platform/ui/views/View.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/ViewAnimation.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

// Shorthand for a block with no delay and no options, so the animation reaches its end `duration`
// seconds after the block runs.
void View::animate(double duration, std::function<void()> animations, std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptionNone, std::move(animations), std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, std::function<void()> animations,
                   std::function<void(bool)> completion) {
    // With animations off, the changes apply at once without opening a block of their own. The
    // completion still reports finished = true, but on a later main run loop turn, never inside
    // this call.
    if (!ViewAnimation::areEnabled()) {
        if (animations) animations();
        if (completion) RunLoop::main().after(0, [completion = std::move(completion)] { completion(true); });
        return;
    }
    const bool repeats = (options & AnimationOptionRepeat) != 0;
    auto animation = std::make_shared<ViewAnimation>(std::move(completion), repeats);
    ViewAnimation::runBlock(animation, animations);
    // A negative duration or delay counts as zero. For example, duration 0.3 with delay -1 gives a
    // wait of 0.3.
    const double wait = std::max(0.0, finiteOr(duration, 0)) + std::max(0.0, finiteOr(delay, 0));
    // A zero-wait, non-repeating animation holds no frames. Inside holdFramesWhileRunning, an
    // animation with no started property also holds none.
    if (repeats || wait > 0) animation->holdFramesWhileRunning();
    // A repeating animation never reaches its end; only an interruption ends it.
    if (repeats) return;
    // The lambda's strong reference keeps the animation alive until its end time, even though
    // views hold it only weakly. reachedEnd does nothing if an interruption already ended it.
    RunLoop::main().after(wait, [animation] { animation->reachedEnd(); });
}

void View::performWithoutAnimation(const std::function<void()>& actions) { ViewAnimation::runWithoutAnimation(actions); }

bool View::isInAnimationBlock() { return ViewAnimation::isInBlock(); }

void View::setAnimationsEnabled(bool enabled) { ViewAnimation::setEnabled(enabled); }

bool View::areAnimationsEnabled() { return ViewAnimation::areEnabled(); }

// Each property slot weakly names the animation now driving it. A change repeated in the same
// block counts once. Taking a property from another animation interrupts that one, and once it has
// no property left its completion is deferred with finished = false.
void View::noteAnimatedChange(AnimatedProperty property) {
    auto animation = ViewAnimation::current();
    if (!animation) return;
    auto& slot = animations_[static_cast<int>(property)];
    const auto previous = slot.lock();
    if (previous == animation) return;
    slot = animation;
    animation->propertyStarted();
    if (previous && !previous->isOver()) previous->propertyInterrupted();
    // A repeating animation has no end-time timer to own it, so this list's strong reference keeps
    // it alive. Entries that are already over are pruned on each change.
    std::erase_if(repeatingAnimations_, [](const auto& a) { return a->isOver(); });
    if (animation->repeats() && std::find(repeatingAnimations_.begin(), repeatingAnimations_.end(), animation) ==
                                    repeatingAnimations_.end()) {
        repeatingAnimations_.push_back(animation);
    }
}

// Each slot is emptied before its animation is interrupted, so a later change to the property
// starts fresh.
void View::removeAllAnimations() {
    for (auto& slot : animations_) {
        const auto previous = slot.lock();
        slot.reset();
        if (previous && !previous->isOver()) previous->propertyInterrupted();
    }
    repeatingAnimations_.clear();
}

}  // namespace platform::ui
