/*
 * Checks how a view's frame, bounds, centre and transform stay related once the transform is not
 * the identity. A frame set after a transform is solved into bounds whose transformed box is that
 * frame. The transform itself is left unchanged. A tree of nested transformed views then checks
 * window conversion and hit testing. A table of autoresizing cases checks that a transformed
 * subview's untransformed size absorbs the parent's growth without drifting.
 */
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace platform::ui {
namespace {

constexpr double pi = std::numbers::pi;

// Compares each component on its own within the tolerance, because the trigonometry behind rotated
// frames leaves rounding that exact Rect equality would trip over.
void expectRectNear(const Rect& actual, const Rect& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

TEST(TransformGeometryTest, FrameOfATransformedViewReadsBackAsSetAndKeepsTheTransform) {
    const double c30 = std::cos(pi / 6), s30 = std::sin(pi / 6);
    struct Case {
        std::string name;
        AffineTransform transform;
        Rect frame;
        Size bounds;  // expected bounds size
        Point center;
    } cases[] = {
        {"scale 2", AffineTransform::makeScale(2, 2), {10, 20, 100, 60}, {50, 30}, {60, 50}},
        {"scale 0.5 x 0.25", AffineTransform::makeScale(0.5, 0.25), {0, 0, 100, 100}, {200, 400}, {50, 50}},
        {"mirrored", AffineTransform::makeScale(-1, 1), {5, 5, 30, 10}, {30, 10}, {20, 10}},
        {"quarter turn", AffineTransform::makeRotation(pi / 2), {0, 0, 100, 40}, {40, 100}, {50, 20}},
        {"half turn", AffineTransform::makeRotation(pi), {0, 0, 100, 40}, {100, 40}, {50, 20}},
        {"30 degrees", AffineTransform::makeRotation(pi / 6), {0, 0, 80 * c30 + 40 * s30, 80 * s30 + 40 * c30},
         {80, 40}, {(80 * c30 + 40 * s30) / 2, (80 * s30 + 40 * c30) / 2}},
        {"scale then quarter turn", AffineTransform::makeScale(2, 1).concat(AffineTransform::makeRotation(pi / 2)),
         {0, 0, 30, 80}, {40, 30}, {15, 40}},
        {"translation moves the centre, not the size", AffineTransform::makeTranslation(10, 5), {0, 0, 100, 100},
         {100, 100}, {40, 45}},
    };
    // Worked case, scale 2: the frame {10, 20, 100, 60} halves to 50 x 30 bounds, centred at the
    // frame's middle (60, 50). With the translation, the frame's middle (50, 50) less the shift
    // (10, 5) gives the centre (40, 45). The quarter turn reads a 100 x 40 frame back as 40 x 100
    // bounds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View view(Rect{0, 0, 10, 10});
        // The transform goes on first, so the frame that follows is solved through it.
        view.setTransform(c.transform);
        view.setFrame(c.frame);
        EXPECT_EQ(view.transform(), c.transform);
        EXPECT_NEAR(view.bounds().width(), c.bounds.width, 1e-9);
        EXPECT_NEAR(view.bounds().height(), c.bounds.height, 1e-9);
        EXPECT_NEAR(view.center().x, c.center.x, 1e-9);
        EXPECT_NEAR(view.center().y, c.center.y, 1e-9);
        expectRectNear(view.frame(), c.frame);
        // Resetting the transform shows the untransformed bounds about the same centre.
        view.setTransform(AffineTransform::identity());
        // For scale 2, the centre (60, 50) and 50 x 30 bounds give the untransformed frame {35,
        // 35, 50, 30}. For the translation case, (40, 45) and 100 x 100 give {-10, -5, 100, 100}.
        expectRectNear(view.frame(), {c.center.x - c.bounds.width / 2, c.center.y - c.bounds.height / 2,
                                      c.bounds.width, c.bounds.height});
    }
}

TEST(TransformGeometryTest, FrameNoBoundsCanFillFitsInsideIt) {
    // A 45-degree turn always has a square bounding box: a square frame reads back, an oblong one is fitted.
    View view(Rect{0, 0, 50, 50});
    view.setTransform(AffineTransform::makeRotation(pi / 4));
    view.setFrame({0, 0, 100, 100});
    expectRectNear(view.frame(), {0, 0, 100, 100});
    // A square turned 45 degrees spans its diagonal, so a 100-wide box needs a side of 100 / sqrt
    // 2.
    EXPECT_NEAR(view.bounds().width(), 100 / std::sqrt(2.0), 1e-9);
    view.setFrame({0, 0, 100, 60});
    EXPECT_NEAR(view.frame().height(), 60, 1e-9);
    // Only the height is held exactly here; the width need only fit, and the centre stays at the
    // frame's middle x of 50.
    EXPECT_LE(view.frame().width(), 100 + 1e-9);
    EXPECT_NEAR(view.center().x, 50, 1e-9);
    // A transform that squashes everything keeps the bounds.
    view.setTransform(AffineTransform::makeScale(0, 0));
    view.setFrame({10, 10, 40, 40});
    // A zero scale gives every bounds the same empty frame, so the bounds stay as the previous fit
    // left them (60 / sqrt 2) and only the centre moves, to the middle of {10, 10, 40, 40}.
    EXPECT_NEAR(view.bounds().width(), 60 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(view.center(), (Point{30, 30}));
}

// root
//   parent: scale 2, then frame (40, 40, 200, 200): bounds 100 x 100
//     child: quarter turn, then frame (10, 10, 40, 20) in the parent: bounds 20 x 40
//       grandchild: scale 0.5, then frame (0, 0, 10, 10) in the child: bounds 20 x 20
struct TransformedTree {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::shared_ptr<View> parent = std::make_shared<View>();
    std::shared_ptr<View> child = std::make_shared<View>();
    std::shared_ptr<View> grandchild = std::make_shared<View>();
    // Subviews are attached first, then each transform is set before its frame. So the parent's
    // 200 / 2 gives 100 x 100, the child's 40 x 20 turns into 20 x 40, and the grandchild's 10 /
    // 0.5 gives 20 x 20.
    TransformedTree() {
        root->addSubview(parent);
        parent->addSubview(child);
        child->addSubview(grandchild);
        parent->setTransform(AffineTransform::makeScale(2, 2));
        parent->setFrame({40, 40, 200, 200});
        child->setTransform(AffineTransform::makeRotation(pi / 2));
        child->setFrame({10, 10, 40, 20});
        grandchild->setTransform(AffineTransform::makeScale(0.5, 0.5));
        grandchild->setFrame({0, 0, 10, 10});
    }
};

TEST(TransformGeometryTest, NestedTransformsSetBeforeTheFrameConvertAndHitTest) {
    TransformedTree tree;
    EXPECT_EQ(tree.parent->bounds().size, (Size{100, 100}));
    // Each view covers, in window coordinates, its frame mapped through its ancestors.
    expectRectNear(tree.parent->convertRectTo(tree.parent->bounds(), nullptr), {40, 40, 200, 200});
    // The child's frame {10, 10, 40, 20} in the parent, doubled from the parent's window origin
    // (40, 40), lands at (60, 60) and measures 80 x 40.
    expectRectNear(tree.child->convertRectTo(tree.child->bounds(), nullptr), {60, 60, 80, 40});
    expectRectNear(tree.grandchild->convertRectTo(tree.grandchild->bounds(), tree.parent.get()), {40, 10, 10, 10});
    // The grandchild's {40, 10, 10, 10} in the parent doubles to (40 + 80, 40 + 20) = (120, 60),
    // 20 x 20.
    expectRectNear(tree.grandchild->convertRectTo(tree.grandchild->bounds(), nullptr), {120, 60, 20, 20});

    struct Case {
        std::string name;
        Point window;
        std::shared_ptr<View> hit;
        Point inHit;
    } cases[] = {
        {"centre of the child", {100, 80}, tree.child, {10, 20}},
        // A quarter turn: the child's x runs down the window, its y runs to the left.
        {"child's far corner", {70, 65}, tree.child, {2.5, 35}},
        {"grandchild at the child's first corner", {138, 62}, tree.grandchild, {2, 2}},
        {"parent beside the child", {150, 80}, tree.parent, {55, 20}},
        {"parent below the child", {100, 120}, tree.parent, {30, 40}},
        {"outside everything", {20, 20}, tree.root, {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window point (150, 80) misses the child's box {60, 60, 80, 40} and lands in the
        // parent at ((150 - 40) / 2, (80 - 40) / 2) = (55, 20). The point (20, 20) misses the
        // parent, so the root itself is returned.
        EXPECT_EQ(tree.root->hitTest(c.window), c.hit);
        const Point local = c.hit->convertPointFrom(c.window, nullptr);
        EXPECT_NEAR(local.x, c.inHit.x, 1e-9);
        EXPECT_NEAR(local.y, c.inHit.y, 1e-9);
        const Point back = c.hit->convertPointTo(local, nullptr);
        EXPECT_NEAR(back.x, c.window.x, 1e-9);
        EXPECT_NEAR(back.y, c.window.y, 1e-9);
    }
    // Between two transformed views directly.
    const Point p = tree.grandchild->convertPointTo({20, 0}, tree.child.get());
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(TransformAutoresizingTest, TransformedSubviewsResizeTheirBoundsAndAreWholeWhenTheTransformIsReset) {
    struct Case {
        std::string name;
        AffineTransform transform;
        unsigned mask;
        Rect childFrame;     // untransformed, in a 200 x 100 parent
        Rect expectedAt300;  // untransformed frame once the parent is 300 x 150
    } cases[] = {
        {"scaled, flexible size", AffineTransform::makeScale(0.5, 0.5),
         AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, {0, 0, 200, 100}, {0, 0, 300, 150}},
        {"turned, flexible size", AffineTransform::makeRotation(pi / 2),
         AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, {10, 10, 180, 80}, {10, 10, 280, 130}},
        {"scaled, flexible margins keep the size", AffineTransform::makeScale(2, 2),
         AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin | AutoresizingFlexibleTopMargin |
             AutoresizingFlexibleBottomMargin,
         {80, 40, 40, 20}, {130, 65, 40, 20}},
    };
    // Autoresizing works on the untransformed frame. The turned 180 x 80 child takes the full 100
    // of extra width and 50 of height, giving 280 x 130. The equal margins 80 / 80 and 40 / 40
    // split 100 and 50 evenly, moving the child to (130, 65).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<View>(Rect{0, 0, 200, 100});
        auto child = std::make_shared<View>(c.childFrame);
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        child->setTransform(c.transform);
        // Back and forth: a transformed view never drifts or shrinks step by step.
        for (int round = 0; round < 3; ++round) {
            parent->setFrame({0, 0, 300, 150});
            EXPECT_EQ(child->transform(), c.transform);
            EXPECT_NEAR(child->bounds().width(), c.expectedAt300.width(), 1e-9);
            EXPECT_NEAR(child->bounds().height(), c.expectedAt300.height(), 1e-9);
            EXPECT_NEAR(child->center().x, c.expectedAt300.midX(), 1e-9);
            EXPECT_NEAR(child->center().y, c.expectedAt300.midY(), 1e-9);
            parent->setFrame({0, 0, 200, 100});
        }
        child->setTransform(AffineTransform::identity());
        // After three grow-and-shrink rounds, dropping the transform must give back the starting
        // frame, so no step has accumulated drift.
        expectRectNear(child->frame(), c.childFrame);
    }
}

}  // namespace
}  // namespace platform::ui
