#pragma once
// Recognises a drag: begins once the touch has moved 10 points, changes with every move, ends when the touch
// lifts. Translation is measured from where the touch began (or from the last setTranslation).

#include "platform/ui/views/GestureRecognizer.h"

namespace platform::ui {

class PanGestureRecognizer : public GestureRecognizer {
    PLATFORM_CLASS(PanGestureRecognizer, GestureRecognizer)
public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr double hysteresis = 10;
    // A finger resting longer than this before it lifts ends the drag with no velocity.
    static constexpr double kRestInterval = 0.1;

    // Translation in the coordinate system of `view` (window for nullptr).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second in `view`'s coordinates, from the last two moves (zero after a rest before the lift).
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    // Asked once the touch has moved `hysteresis` points, with the movement so far in window coordinates:
    // false makes the drag fail instead of beginning. Subclasses restrict the direction here.
    virtual bool shouldBegin(Point /*translation*/) { return true; }

private:
    Point start_;      // window coordinates
    Point last_;
    Point previous_;
    double lastTime_ = 0;
    double previousTime_ = 0;
};

}  // namespace platform::ui
