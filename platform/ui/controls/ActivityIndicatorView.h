#pragma once
// The platform's spinning activity indicator: twelve spokes; hidden while stopped unless told otherwise.
// The spin is drawn from the run loop's clock, so no timer runs.

#include "platform/ui/views/View.h"

namespace platform::ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
    PLATFORM_CLASS(ActivityIndicatorView, View)
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle style);
    // Spoke colour (default per style: white or grey).
    Color color() const;
    void setColor(std::optional<Color> color) {
        color_ = color;
        setNeedsDisplay();
    }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<Rect> drawingExtent(const Rect& bounds) const override;

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace platform::ui
