#pragma once
// One block animation in flight (View::animate): its completion and how many view properties it still animates.
// A property animated again by a later block, or a view whose animations are removed, interrupts it; once nothing
// of it is left running, or at its end time, its completion runs once: finished only when it ran to its end.
// The class also keeps the state of animation blocks: whether animations are on and which blocks are open.

#include "platform/ui/views/DisplayMarks.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class ViewAnimation {
public:
    ViewAnimation(std::function<void(bool)> completion, bool repeats);

    // --- Blocks ---------------------------------------------------------------------------------------------
    static bool areEnabled();
    static void setEnabled(bool enabled);
    // True inside an animation block (with animations on).
    static bool isInBlock();
    // The animation of the innermost open block; nullptr outside every block.
    static std::shared_ptr<ViewAnimation> current();
    // Runs `animations` with `animation` as the current block (blocks nest).
    static void runBlock(const std::shared_ptr<ViewAnimation>& animation, const std::function<void()>& animations);
    // Runs `actions` outside every block, with animations off.
    static void runWithoutAnimation(const std::function<void()>& actions);

    // --- One animation --------------------------------------------------------------------------------------
    // A view property starts animating under this animation.
    void propertyStarted() { ++running_; }
    // One of its properties was taken over by a later animation or removed. When none is left, the completion
    // runs (deferred on the main run loop) with finished = false.
    void propertyInterrupted();
    // The animation's end time: the completion runs now, finished unless something of it was interrupted.
    void reachedEnd();
    // The completion has run (or been scheduled).
    bool isOver() const { return over_; }
    // A repeating animation has no end time.
    bool repeats() const { return repeats_; }
    // While it has properties left to move, the window draws every frame (the renderer may interpolate).
    void holdFramesWhileRunning();

private:
    void finish(bool finished, bool deferred);

    std::function<void(bool)> completion_;
    bool repeats_;
    int running_ = 0;
    bool interrupted_ = false;
    bool over_ = false;
    DisplayMarks::Activity frames_;
};

}  // namespace platform::ui
