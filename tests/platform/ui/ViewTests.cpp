/*
 * Exercises the untransformed view model: frame, bounds and centre derived from each other, point
 * conversion through nesting and bounds origins, subview order and reparenting, and autoresizing
 * masks. Small subclasses override layoutSubviews or sizeThatFits to record or place subviews.
 * They show the order in which layoutIfNeeded runs layouts, and which geometry changes mark a view
 * or its superview for layout again.
 */
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

TEST(ViewGeometryTest, FrameBoundsAndCenterStayConsistent) {
    View view(Rect{10, 20, 100, 50});
    // The centre is the frame's middle, (10 + 50, 20 + 25) = (60, 45). setCenter moves the origin
    // to (100 - 50, 100 - 25), and setBounds resizes about that same centre to (100 - 20, 100 -
    // 20).
    EXPECT_EQ(view.bounds(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(view.center(), (Point{60, 45}));
    view.setCenter({100, 100});
    EXPECT_EQ(view.frame(), (Rect{50, 75, 100, 50}));
    view.setBounds({0, 0, 40, 40});
    EXPECT_EQ(view.frame(), (Rect{80, 80, 40, 40}));
    // A scale transform changes the frame around the centre but not the bounds.
    view.setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(view.frame(), (Rect{60, 60, 80, 80}));
    EXPECT_EQ(view.bounds().size, (Size{40, 40}));
}

TEST(ViewGeometryTest, ConvertsPointsThroughBoundsOriginsAndNesting) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto a = std::make_shared<View>(Rect{10, 20, 200, 200});
    auto b = std::make_shared<View>(Rect{5, 5, 50, 50});
    root->addSubview(a);
    a->addSubview(b);
    // b's origin is a's (10, 20) plus its own (5, 5), and the reverse conversion undoes the sum.
    EXPECT_EQ(b->convertPointTo({0, 0}, nullptr), (Point{15, 25}));
    EXPECT_EQ(b->convertPointFrom({15, 25}, nullptr), (Point{0, 0}));
    // Scrolling a (its bounds origin) moves what it shows.
    a->setBounds({0, 100, 200, 200});
    // A bounds origin of (0, 100) shifts a's content up by 100, giving (15, 25 - 100). b's frame
    // in a's own coordinates is unaffected.
    EXPECT_EQ(b->convertPointTo({0, 0}, root.get()), (Point{15, -75}));
    EXPECT_EQ(b->convertRectTo({0, 0, 10, 10}, a.get()), (Rect{5, 5, 10, 10}));
}

TEST(ViewHierarchyTest, SubviewsKeepOrderAndMoveBetweenSuperviews) {
    auto root = std::make_shared<View>();
    auto other = std::make_shared<View>();
    std::vector<std::shared_ptr<View>> v;
    for (int i = 0; i < 4; ++i) {
        v.push_back(std::make_shared<View>());
        v.back()->setTag(i + 1);
        root->addSubview(v.back());
    }
    // Spells tags in stored subview order, where the last is frontmost: bringing tag 1 to the
    // front moves it to the end.
    auto tags = [&] {
        std::string s;
        for (const auto& sub : root->subviews()) s += std::to_string(sub->tag());
        return s;
    };
    EXPECT_EQ(tags(), "1234");
    root->bringSubviewToFront(v[0]);
    EXPECT_EQ(tags(), "2341");
    root->sendSubviewToBack(v[3]);
    EXPECT_EQ(tags(), "4231");
    root->insertSubview(v[2], 0);
    EXPECT_EQ(tags(), "3421");
    root->addSubview(v[2]);  // adding an existing subview moves it to the front
    EXPECT_EQ(tags(), "4213");
    // Adding to another superview first takes v[1] out of root, so it is never listed in two
    // superviews.
    other->addSubview(v[1]);
    EXPECT_EQ(tags(), "413");
    EXPECT_EQ(v[1]->superview(), other);
    v[0]->removeFromSuperview();
    EXPECT_EQ(tags(), "43");
    EXPECT_EQ(v[0]->superview(), nullptr);
    EXPECT_EQ(root->viewWithTag(3), v[2]);
    // viewWithTag searches root's subtree only; tag 2 went with v[1] to other.
    EXPECT_EQ(root->viewWithTag(2), nullptr);
    // A view cannot become its own descendant.
    v[2]->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr);
}

TEST(ViewHierarchyTest, SuperviewIsWeak) {
    auto child = std::make_shared<View>();
    {
        auto parent = std::make_shared<View>();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    // The child does not own its parent, so once the parent's last shared pointer goes, both
    // superview accessors give null.
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->superviewPointer(), nullptr);
}

// Subviews added in a constructor already know their superview once the parent is shared.
class Composite : public View {
public:
    Composite() {
        inner = std::make_shared<View>();
        addSubview(inner);
    }
    std::shared_ptr<View> inner;
};

TEST(ViewHierarchyTest, SubviewsCanBeAddedInAConstructor) {
    auto composite = std::make_shared<Composite>();
    // inner was added before Composite was shared, yet its superview must still be the shared
    // pointer afterwards.
    EXPECT_EQ(composite->inner->superview(), composite);
}

// A parent frame before and after (only the size changes), the child's starting frame and mask,
// and the child frame expected once the parent is resized.
struct AutoresizeCase {
    std::string name;
    unsigned mask;
    Rect superFrom;
    Rect childFrom;
    Size superTo;
    Rect expected;
};

TEST(AutoresizingTest, FlexiblePartsShareTheChange) {
    const AutoresizeCase cases[] = {
        {"fixed margins and size", AutoresizingNone, {0, 0, 100, 100}, {10, 10, 50, 50}, {200, 200},
         {10, 10, 50, 50}},
        {"flexible width", AutoresizingFlexibleWidth, {0, 0, 100, 100}, {10, 10, 80, 20}, {200, 100},
         {10, 10, 180, 20}},
        {"flexible width and height", AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, {0, 0, 100, 100},
         {0, 0, 100, 100}, {320, 568}, {0, 0, 320, 568}},
        {"flexible left margin pins to the right", AutoresizingFlexibleLeftMargin, {0, 0, 100, 100},
         {70, 0, 20, 20}, {200, 100}, {170, 0, 20, 20}},
        {"flexible side margins keep it centred (proportional)",
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin, {0, 0, 100, 100}, {40, 0, 20, 20},
         {200, 100}, {90, 0, 20, 20}},
        {"proportional share of width and right margin",
         AutoresizingFlexibleWidth | AutoresizingFlexibleRightMargin, {0, 0, 100, 100}, {10, 0, 60, 10},
         {190, 100}, {10, 0, 120, 10}},
        {"growth from zero: flexible size takes it all", AutoresizingFlexibleWidth | AutoresizingFlexibleHeight,
         {0, 0, 0, 0}, {0, 0, 0, 0}, {320, 480}, {0, 0, 320, 480}},
        {"growth from zero: margins and size share equally",
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth | AutoresizingFlexibleRightMargin |
             AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin,
         {0, 0, 0, 0}, {0, 0, 0, 0}, {300, 100}, {100, 50, 100, 0}},
        {"growth from zero: fixed-size centred content",
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin |
             AutoresizingFlexibleBottomMargin,
         {0, 0, 0, 0}, {-20, -20, 40, 40}, {320, 568}, {140, 264, 40, 40}},
    };
    // Worked: width 60 and right margin 30 share an extra 90 as 60 and 30, giving width 120. With
    // all five parts flexible from 0 x 0, 300 splits into three 100s and 100 into two 50s. A 40 x
    // 40 child at (-20, -20) has equal margins, each gaining half of 320 and 568, so it lands at
    // (140, 264).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<View>(c.superFrom);
        auto child = std::make_shared<View>(c.childFrom);
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame({c.superFrom.origin, c.superTo});
        const Rect f = child->frame();
        EXPECT_DOUBLE_EQ(f.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(f.y(), c.expected.y());
        EXPECT_DOUBLE_EQ(f.width(), c.expected.width());
        EXPECT_DOUBLE_EQ(f.height(), c.expected.height());
    }
}

TEST(AutoresizingTest, ResizingCascadesAndCanBeTurnedOff) {
    auto a = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto b = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto c = std::make_shared<View>(Rect{0, 0, 100, 100});
    b->setAutoresizingMask(AutoresizingFlexibleWidth);
    c->setAutoresizingMask(AutoresizingFlexibleWidth);
    a->addSubview(b);
    b->addSubview(c);
    // b's flexible width takes a's 50 of growth and c takes it from b in turn. Once a stops
    // autoresizing, b keeps 150 though a grows to 300.
    a->setFrame({0, 0, 150, 100});
    EXPECT_EQ(c->frame().width(), 150);
    a->setAutoresizesSubviews(false);
    a->setFrame({0, 0, 300, 100});
    EXPECT_EQ(b->frame().width(), 150);
}

// Records the order of layout calls.
class LoggingView : public View {
public:
    // Holds a reference to the log, which must outlive the view. The name is appended before the
    // hook runs, so the log shows call order.
    LoggingView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void layoutSubviews() override {
        log_.push_back(name_);
        if (onLayout) onLayout(*this);
    }
    std::function<void(View&)> onLayout;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(ViewLayoutTest, LaysOutTopDownOnlyWhereNeeded) {
    std::vector<std::string> log;
    auto root = std::make_shared<LoggingView>("root", log);
    auto a = std::make_shared<LoggingView>("a", log);
    auto b = std::make_shared<LoggingView>("b", log);
    root->addSubview(a);
    a->addSubview(b);
    root->layoutIfNeeded();
    // New views all need layout, and the pass goes top-down.
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b"}));
    log.clear();
    root->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    b->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    log.clear();
    // A size change lays out the view and its superview again; a move does not.
    a->setFrame({5, 5, 0, 0});
    root->layoutIfNeeded();
    // a's size stays zero, so the move marks nothing.
    EXPECT_TRUE(log.empty());
    a->setFrame({5, 5, 10, 10});
    root->layoutIfNeeded();
    // The size change lays out a and its superview, but not the untouched b.
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a"}));
}

TEST(ViewLayoutTest, ParentResizingAChildLaysTheChildOutInTheSamePass) {
    std::vector<std::string> log;
    auto root = std::make_shared<LoggingView>("root", log);
    auto child = std::make_shared<LoggingView>("child", log);
    root->addSubview(child);
    root->layoutIfNeeded();
    log.clear();
    // The child is resized during root's own layout and must still be laid out in that same call,
    // with both flags cleared afterwards.
    root->onLayout = [&](View&) { child->setFrame({0, 0, 50, 50}); };
    root->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "child"}));
    EXPECT_FALSE(root->needsLayout());
    EXPECT_FALSE(child->needsLayout());
}

TEST(ViewLayoutTest, ViewResizingItselfInLayoutDoesNotLoop) {
    std::vector<std::string> log;
    auto root = std::make_shared<LoggingView>("root", log);
    double width = 10;
    // Each layout widens the view by one, which marks it again; the pass must stop after a bounded
    // number of rounds.
    root->onLayout = [&](View& v) { v.setFrame({0, 0, width += 1, 10}); };
    root->layoutIfNeeded();
    EXPECT_LE(log.size(), 4u);
    EXPECT_GE(log.size(), 1u);
}

// Places its subviews side by side by their widths.
class Row : public View {
public:
    // Places subviews left to right from x 0, by untransformed bounds size, each starting where
    // the previous one ends.
    void layoutSubviews() override {
        double x = 0;
        for (const auto& subview : subviews()) {
            const Size size = subview->bounds().size;
            subview->setFrame({x, 0, size.width, size.height});
            x += size.width;
        }
    }
};

// Asks for a fixed size.
class Fixed : public View {
public:
    // Ignores the proposed size, so sizeToFit gives 30 x 12.
    Size sizeThatFits(Size) const override { return {30, 12}; }
};

TEST(ViewLayoutTest, ResizingAChildLaysOutItsSuperviewAgain) {
    struct Case {
        std::string name;
        std::function<void(View&)> change;
        bool resizes;
    } cases[] = {
        {"frame", [](View& v) { v.setFrame({0, 0, 70, 10}); }, true},
        {"bounds", [](View& v) { v.setBounds({0, 0, 70, 10}); }, true},
        {"size to fit", [](View& v) { v.sizeToFit(); }, true},
        {"frame moved, same size", [](View& v) { v.setFrame({5, 5, 50, 10}); }, false},
        {"centre", [](View& v) { v.setCenter({100, 100}); }, false},
        {"bounds origin (scrolling)", [](View& v) { v.setBounds({0, 20, 50, 10}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<Row>();
        auto first = std::make_shared<Fixed>();
        auto second = std::make_shared<View>(Rect{0, 0, 20, 10});
        first->setFrame({0, 0, 50, 10});
        row->addSubview(first);
        row->addSubview(second);
        row->layoutIfNeeded();
        EXPECT_EQ(second->frame().x(), 50);
        c.change(*first);
        // Only a size change marks the row. first needs layout itself on a resize and on a
        // bounds-origin change.
        EXPECT_EQ(row->needsLayout(), c.resizes);
        EXPECT_EQ(first->needsLayout(), c.resizes || c.name == "bounds origin (scrolling)");
        row->layoutIfNeeded();
        // second starts where first ends: 30 after sizeToFit, 70 after a resize, 50 otherwise.
        EXPECT_EQ(second->frame().x(), first->bounds().width());
    }
}

TEST(ViewLayoutTest, SizeToFitKeepsTheOrigin) {
    auto v = std::make_shared<Fixed>();
    v->setFrame({7, 8, 100, 100});
    v->sizeToFit();
    // Only the size comes from sizeThatFits; the origin (7, 8) stays.
    EXPECT_EQ(v->frame(), (Rect{7, 8, 30, 12}));
    EXPECT_EQ(View().intrinsicContentSize(), (Size{View::noIntrinsicMetric, View::noIntrinsicMetric}));
}

}  // namespace
}  // namespace platform::ui
