#pragma once
// A finger on the key window: taps, drags and swipes through real hit testing and touch dispatch, the virtual
// clock moving 1/60 s per move, and what each leaves to run is run before the call returns.

#include "platform/ui/geometry/Geometry.h"

#include <memory>
#include <string_view>

namespace platform::ui {
class View;
class ScrollView;
}  // namespace platform::ui

namespace platform::testing {

class TouchInput {
public:
    enum class Direction { Left, Right, Up, Down };

    // A tap at the centre of the visible part of `view`; returns the view that took the touch (hit testing
    // decides, as for a finger), nullptr when nothing did or the view is not visible.
    std::shared_ptr<ui::View> tap(const std::shared_ptr<ui::View>& view) const;
    std::shared_ptr<ui::View> tap(ui::Point windowPoint) const;
    // Taps the frontmost visible view showing `text` whose centre reaches it (or a view containing it, or one
    // inside it) through hit testing. nullptr when there is none.
    std::shared_ptr<ui::View> tapText(std::string_view text) const;
    // Whether the tap reached `target`: the hit view is it, inside it or contains it.
    static bool reached(const std::shared_ptr<ui::View>& hit, const std::shared_ptr<ui::View>& target);

    void drag(ui::Point from, ui::Point to, int steps = 8) const;
    void swipe(Direction direction, double distance) const;
    void swipe(Direction direction, const std::shared_ptr<ui::View>& view, double distance) const;
    void swipeFrom(ui::Point from, Direction direction, double distance) const;
    void swipeBackFromLeftEdge() const;
    void dragPastEnd(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) const;
    void dragPastStart(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) const;

private:
    // The key window after a layout pass.
    static std::shared_ptr<ui::View> laidOutRoot();
};

}  // namespace platform::testing
