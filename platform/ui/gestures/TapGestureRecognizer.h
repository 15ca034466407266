#pragma once
// Recognises taps: the required number of touches going down and up without moving more than 10 points,
// the required number of times, each tap within 0.35 s of the previous one.

#include "platform/ui/views/GestureRecognizer.h"

namespace platform::ui {

class TapGestureRecognizer : public GestureRecognizer {
    PLATFORM_CLASS(TapGestureRecognizer, GestureRecognizer)
public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

    static constexpr double allowableMovement = 10;
    static constexpr double maximumTapInterval = 0.35;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int touchesRequired_ = 1;
    int tapsSoFar_ = 0;
    double lastTapTime_ = 0;
    Point start_;
};

}  // namespace platform::ui
