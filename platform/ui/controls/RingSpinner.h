#pragma once
// A ring-shaped activity spinner: a circle stroked in the circle colour with a lighter gap that turns while it
// animates. Drawn from the run loop's clock; hidden while stopped when hidesWhenStopped.

#include "platform/ui/views/View.h"

namespace platform::ui {

class RingSpinner : public View {
    PLATFORM_CLASS(RingSpinner, View)
public:
    RingSpinner();
    explicit RingSpinner(const Rect& frame);

    const Color& circleColor() const { return circleColor_; }
    void setCircleColor(const Color& color) {
        circleColor_ = color;
        setNeedsDisplay();
    }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) {
        lineWidth_ = width > 0 ? width : 1;
        setNeedsDisplay();
    }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    void draw(Painter& painter, const Rect& bounds) const override;

private:
    Color circleColor_ = Color::fromRGB255(240, 240, 240);
    double lineWidth_ = 3;
    bool hidesWhenStopped_ = false;
    bool animating_ = false;
};

}  // namespace platform::ui
