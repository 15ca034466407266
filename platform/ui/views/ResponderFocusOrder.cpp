#include "platform/ui/views/ResponderFocusOrder.h"

#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Views as transparent as this take no touches, so Tab skips them as a tap would.
constexpr double kInvisibleAlpha = 0.01;

void collect(View& view, const View& root, std::vector<std::pair<Rect, std::shared_ptr<View>>>& out) {
    if (view.isHidden() || view.alpha() <= kInvisibleAlpha || !view.isUserInteractionEnabled()) return;
    if (view.canBecomeFirstResponder())
        out.emplace_back(view.convertRectTo(view.bounds(), &root), view.sharedFromThis());
    for (const auto& sub : view.subviews()) collect(*sub, root, out);
}

}  // namespace

std::vector<std::shared_ptr<View>> focusOrder(View& root) {
    std::vector<std::pair<Rect, std::shared_ptr<View>>> found;
    collect(root, root, found);
    // Fields whose tops lie within a point of each other share a row. A stable sort keeps the tree's order for
    // fields in the same place.
    std::stable_sort(found.begin(), found.end(), [](const auto& l, const auto& r) {
        const double ly = std::round(l.first.minY()), ry = std::round(r.first.minY());
        if (ly != ry) return ly < ry;
        return l.first.minX() < r.first.minX();
    });
    std::vector<std::shared_ptr<View>> order;
    order.reserve(found.size());
    for (auto& [rect, view] : found) order.push_back(std::move(view));
    return order;
}

}  // namespace platform::ui
