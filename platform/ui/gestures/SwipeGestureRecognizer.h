#pragma once
// Recognises a swipe in one of the allowed directions: the touch moves at least 30 points along that
// direction, mostly along its axis (the cross movement stays under half the main one), within 0.5 s.

#include "platform/ui/views/GestureRecognizer.h"

namespace platform::ui {

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1 << 0,
    SwipeDirectionLeft = 1 << 1,
    SwipeDirectionUp = 1 << 2,
    SwipeDirectionDown = 1 << 3,
};

class SwipeGestureRecognizer : public GestureRecognizer {
    PLATFORM_CLASS(SwipeGestureRecognizer, GestureRecognizer)
public:
    using GestureRecognizer::GestureRecognizer;

    // Allowed directions (flags); default right.
    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    // The direction of the recognised swipe (0 before).
    unsigned recognizedDirection() const { return recognized_; }

    static constexpr double minimumDistance = 30;
    static constexpr double maximumDuration = 0.5;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    bool check(Point location, double timestamp);

    unsigned direction_ = SwipeDirectionRight;
    unsigned recognized_ = 0;
    Point start_;
    double startTime_ = 0;
};

}  // namespace platform::ui
