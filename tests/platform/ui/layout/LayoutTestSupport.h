#pragma once
// Helpers of the view layout tests: a root view of the default screen size, views placed by constraints,
// and a label-like view with an intrinsic size whose height grows as its width shrinks.

#include "platform/ui/views/ConstraintLayout.h"
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace platform::ui::testing {

// A view whose content is 80 x 20 on one line and wraps onto more 20-point lines when narrower.
class TextLikeView : public View {
public:
    Size intrinsicContentSize() const override { return {80, 20}; }
    Size sizeThatFits(Size size) const override {
        if (size.width >= 80 || size.width <= 0) return {80, 20};
        return {size.width, 20 * std::ceil(80 / size.width)};
    }
};

template <class T = View>
std::shared_ptr<T> addConstrainedView(const std::shared_ptr<View>& superview) {
    auto view = std::make_shared<T>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    superview->addSubview(view);
    return view;
}

// Applies constraints top-down through the tree, as a layout pass does.
inline void layOut(View& view) {
    applyConstraints(view);
    for (const auto& subview : view.subviews()) layOut(*subview);
}

inline void expectFrame(const View& view, Rect expected) {
    const Rect frame = view.frame();
    EXPECT_NEAR(frame.x(), expected.x(), 1e-6);
    EXPECT_NEAR(frame.y(), expected.y(), 1e-6);
    EXPECT_NEAR(frame.width(), expected.width(), 1e-6);
    EXPECT_NEAR(frame.height(), expected.height(), 1e-6);
}

}  // namespace platform::ui::testing
