/*
 * Checks View::hitTest against a small fixed tree, built anew for every case so that no case's
 * setup reaches the next. Each table case may change the tree and then names the view that should
 * take a touch at a root point, or none. The rules covered: labels and image views ignore touches
 * until interaction is turned on, hidden or nearly transparent views are skipped, children are
 * reachable only inside their parent's bounds, a later or front sibling wins, and a far edge is
 * outside. Two further tests cover disabled controls and transformed views.
 */
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
namespace {

// root (0,0,320,568)
//   panel (20,20,200,200)
//     label (10,10,100,30)
//     image (10,50,100,100)
//     child (150,150,100,100)  -- half outside the panel
//   front (0,400,320,100)
//   back  (0,400,320,100) inserted below front
struct Tree {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::shared_ptr<View> panel = std::make_shared<View>(Rect{20, 20, 200, 200});
    std::shared_ptr<Label> label = std::make_shared<Label>(Rect{10, 10, 100, 30});
    std::shared_ptr<ImageView> image = std::make_shared<ImageView>(Rect{10, 50, 100, 100});
    std::shared_ptr<View> child = std::make_shared<View>(Rect{150, 150, 100, 100});
    std::shared_ptr<View> front = std::make_shared<View>(Rect{0, 400, 320, 100});
    std::shared_ptr<View> back = std::make_shared<View>(Rect{0, 400, 320, 100});
    // back is inserted below front, so front is later in the subview order and wins where the two
    // equal frames overlap.
    Tree() {
        root->addSubview(panel);
        panel->addSubview(label);
        panel->addSubview(image);
        panel->addSubview(child);
        root->addSubview(front);
        root->insertSubviewBelow(back, front);
    }
};

TEST(HitTestTest, FollowsThePlatformRules) {
    struct Case {
        std::string name;
        std::function<void(Tree&)> setup;
        Point point;
        // The expected view is a function of the tree because each case builds its own Tree, so
        // the pointer must come from that same instance.
        std::function<std::shared_ptr<View>(Tree&)> expected;
    } cases[] = {
        {"label ignores touches: its parent takes them", {}, {40, 40}, [](Tree& t) { return t.panel; }},
        {"image view ignores touches", {}, {40, 100}, [](Tree& t) { return t.panel; }},
        {"label with interaction on", [](Tree& t) { t.label->setUserInteractionEnabled(true); }, {40, 40},
         [](Tree& t) { return std::static_pointer_cast<View>(t.label); }},
        {"image view with interaction on", [](Tree& t) { t.image->setUserInteractionEnabled(true); }, {40, 100},
         [](Tree& t) { return std::static_pointer_cast<View>(t.image); }},
        {"child inside the parent's bounds", {}, {180, 180}, [](Tree& t) { return t.child; }},
        {"child outside the parent's bounds is unreachable", {}, {250, 250}, [](Tree& t) { return t.root; }},
        {"hidden view is skipped", [](Tree& t) { t.panel->setHidden(true); }, {40, 40},
         [](Tree& t) { return t.root; }},
        {"nearly transparent view is skipped", [](Tree& t) { t.panel->setAlpha(0.01); }, {40, 40},
         [](Tree& t) { return t.root; }},
        {"slightly visible view still takes touches", [](Tree& t) { t.panel->setAlpha(0.02); }, {40, 40},
         [](Tree& t) { return t.panel; }},
        {"view without interaction passes to what is behind", [](Tree& t) { t.front->setUserInteractionEnabled(false); },
         {100, 450}, [](Tree& t) { return t.back; }},
        {"later sibling wins", {}, {100, 450}, [](Tree& t) { return t.front; }},
        {"sibling brought to front wins", [](Tree& t) { t.root->bringSubviewToFront(t.back); }, {100, 450},
         [](Tree& t) { return t.back; }},
        {"plain view swallows the touch for the views behind it",
         [](Tree& t) { t.back->setUserInteractionEnabled(true); }, {100, 450}, [](Tree& t) { return t.front; }},
        {"point outside the root", {}, {-1, 10}, [](Tree&) { return std::shared_ptr<View>(); }},
        {"right edge is outside", {}, {220, 30}, [](Tree& t) { return t.root; }},
        {"left edge is inside", {}, {20, 30}, [](Tree& t) { return t.panel; }},
    };
    // Example: root point (250,250) is (230,230) in panel, outside panel's 200 by 200 bounds, so
    // panel is never searched and child is never hit, though the point is inside child's own
    // frame. The root takes the touch itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case keeps a hidden panel or a reordered sibling from leaking into
        // later cases.
        Tree tree;
        if (c.setup) c.setup(tree);
        // The alpha cases put the cutoff between 0.01 and 0.02. Panel spans 20 to 220 on x, so x
        // 220 misses it and x 20 hits it.
        EXPECT_EQ(tree.root->hitTest(c.point), c.expected(tree));
    }
}

TEST(HitTestTest, DisabledControlLetsTouchesThroughToTheViewBehind) {
    Tree tree;
    // The button lies at front's origin, so root point (10,410) is front point (10,10), inside the
    // button.
    auto button = std::make_shared<Button>(Rect{0, 0, 100, 50});
    tree.front->addSubview(button);
    EXPECT_EQ(tree.root->hitTest({10, 410}), button);
    button->setEnabled(false);
    // Once disabled, the button passes the touch to its superview front, which takes it as a plain
    // view.
    EXPECT_EQ(tree.root->hitTest({10, 410}), tree.front);
}

TEST(HitTestTest, TransformedViewIsHitWhereItIsDrawn) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto view = std::make_shared<View>(Rect{100, 100, 100, 100});
    root->addSubview(view);
    // The scale applies about the view's centre (150,150), so the 100 by 100 frame shrinks to 50
    // by 50 about that point.
    view->setTransform(AffineTransform::makeScale(0.5, 0.5));  // now covers (125,125)-(175,175)
    EXPECT_EQ(root->hitTest({110, 110}), root);
    EXPECT_EQ(root->hitTest({130, 130}), view);
    // The point is 5 past the drawn left edge at 125, and undoing the half scale makes that
    // (130-125)/0.5 = 10 in the view's own coordinates.
    EXPECT_EQ(view->convertPointFrom({130, 130}, nullptr).x, 10);
}

}  // namespace
}  // namespace platform::ui
