/*
 * Tests constraint-based layout. Constraints come from ConstraintMaker blocks or
 * LayoutConstraint::constraintWithItem, and a pass (layOut or layoutIfNeeded) turns them into
 * frames. Cases cover a text-like view whose content size fills what the constraints leave open
 * according to priorities, and views added by frame that stay put while anchoring others.
 * Undetermined values keep the current frame, conflicting or malformed constraints are left out,
 * and constraints on a released view are ignored. A layout kept between passes must match one made
 * afresh.
 */
#include "platform/ui/views/ConstraintLayout.h"

#include "platform/ui/views/ConstraintMaker.h"

#include "LayoutTestSupport.h"
#include "PinnedColumn.h"

namespace platform::ui {
namespace {

using namespace platform::ui::testing;

class ConstraintLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
};

TEST_F(ConstraintLayoutTest, IntrinsicSizeOfALabelLikeViewFillsWhatConstraintsLeaveOpen) {
    struct Case {
        const char* name;
        std::function<void(ConstraintMaker&)> block;
        Rect expected;
    } cases[] = {
        {"position only: the content's own size",
         [&](ConstraintMaker& make) {
             make.centerX().equalTo(root);
             make.top().equalTo(root).offset(10);
         },
         {120, 10, 80, 20}},
        {"pinned wider than the content: required edges beat hugging",
         [&](ConstraintMaker& make) {
             make.left().right().equalTo(root).inset(10);
             make.top().equalTo(root);
         },
         {10, 0, 300, 20}},
        {"pinned narrower than the content: it wraps and grows tall",
         [&](ConstraintMaker& make) {
             make.left().equalTo(root).offset(10);
             make.width().equalTo(30);
             make.top().equalTo(root);
         },
         {10, 0, 30, 60}},
        {"a fixed height wins over the wrapped height",
         [&](ConstraintMaker& make) {
             make.left().equalTo(root).offset(10);
             make.width().equalTo(30);
             make.height().equalTo(18);
             make.bottom().equalTo(root);
         },
         {10, 550, 30, 18}},
        {"optional width below compression resistance gives way",
         [&](ConstraintMaker& make) {
             make.left().top().equalTo(root);
             make.width().equalTo(40).priority(500);
         },
         {0, 0, 80, 20}},
        {"optional width above compression resistance wins and wraps",
         [&](ConstraintMaker& make) {
             make.left().top().equalTo(root);
             make.width().equalTo(40).priority(800);
         },
         {0, 0, 40, 40}},
    };
    // The expected frames fit content 80 x 20 on one line and wrap it in rows of 20: width 30
    // takes three rows (60 high), width 40 takes two. Centring on x 160 puts the 80-wide view at
    // 120.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocks capture by reference and read the member root when they run, so replacing it
        // gives each case a root free of the previous case's constraints.
        root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto label = addConstrainedView<TextLikeView>(root);
        label->makeConstraints(c.block);
        layOut(*root);
        expectFrame(*label, c.expected);
    }
}

TEST_F(ConstraintLayoutTest, ViewsPlacedByFramesStayAndAnchorTheOthers) {
    auto fixed = std::make_shared<View>(Rect{10, 20, 100, 44});  // placed by its frame
    root->addSubview(fixed);
    auto untouched = std::make_shared<View>(Rect{1, 2, 3, 4});
    root->addSubview(untouched);
    auto below = addConstrainedView(root);
    // below's top is fixed's bottom times 1 plus 5: 20 + 44 + 5 = 69.
    auto constraint = LayoutConstraint::constraintWithItem(below, LayoutAttribute::Top, LayoutRelation::Equal, fixed,
                                                           LayoutAttribute::Bottom, 1, 5);
    root->addConstraint(constraint);
    // Asks to move the fixed view: it does not.
    root->addConstraint(LayoutConstraint::constraintWithItem(fixed, LayoutAttribute::Left, LayoutRelation::Equal, root,
                                                             LayoutAttribute::Left, 1, 99));
    below->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(fixed);
        make.height().equalTo(30);
    });
    layOut(*root);
    expectFrame(*fixed, {10, 20, 100, 44});
    expectFrame(*untouched, {1, 2, 3, 4});
    expectFrame(*below, {10, 69, 100, 30});
}

TEST_F(ConstraintLayoutTest, UndeterminedValuesKeepTheCurrentFrame) {
    auto view = addConstrainedView(root);
    view->setFrame({7, 8, 40, 50});
    view->makeConstraints([&](ConstraintMaker& make) { make.left().equalTo(root).offset(20); });
    layOut(*root);
    // Only the left edge is constrained; y, width and height come from the frame set beforehand.
    expectFrame(*view, {20, 8, 40, 50});
    // Only the right edge given: the view keeps its width and moves.
    view->remakeConstraints([&](ConstraintMaker& make) { make.right().equalTo(root).offset(-20); });
    layOut(*root);
    // remakeConstraints drops the left edge. The right edge at 320 - 20 = 300, with the kept width
    // of 40, gives x 260.
    expectFrame(*view, {260, 8, 40, 50});
}

TEST_F(ConstraintLayoutTest, ConflictingRequiredConstraintIsLeftOut) {
    auto view = addConstrainedView(root);
    view->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(root);
        make.width().equalTo(100);
        make.height().equalTo(10);
    });
    // Added after the width of 100: left out.
    view->addConstraint(LayoutConstraint::constraintWithItem(view, LayoutAttribute::Width, LayoutRelation::Equal,
                                                             nullptr, LayoutAttribute::NotAnAttribute, 1, 200));
    // Malformed: an edge equal to a number, an edge equal to a size, mixed axes.
    root->addConstraint(LayoutConstraint::constraintWithItem(view, LayoutAttribute::Left, LayoutRelation::Equal,
                                                             nullptr, LayoutAttribute::NotAnAttribute, 1, 50));
    root->addConstraint(LayoutConstraint::constraintWithItem(view, LayoutAttribute::Left, LayoutRelation::Equal, root,
                                                             LayoutAttribute::Width, 1, 0));
    root->addConstraint(LayoutConstraint::constraintWithItem(view, LayoutAttribute::Top, LayoutRelation::Equal, root,
                                                             LayoutAttribute::CenterX, 1, 0));
    layOut(*root);
    // Only the first set applies: the later width of 200 conflicts with the required 100, and each
    // malformed constraint is ignored rather than moving the view.
    expectFrame(*view, {0, 0, 100, 10});
}

TEST_F(ConstraintLayoutTest, ConstraintsOfReleasedViewsAreIgnored) {
    auto view = addConstrainedView(root);
    {
        auto gone = std::make_shared<View>();
        root->addSubview(gone);
        view->makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(ViewAttribute::right(gone));
            make.top().equalTo(root);
            make.size().equalTo(Size{10, 10});
        });
        gone->removeFromSuperview();
    }
    layOut(*root);
    // gone is released at the end of the block, so the left edge tied to its right side no longer
    // counts and x stays 0.
    expectFrame(*view, {0, 0, 10, 10});
}


TEST_F(ConstraintLayoutTest, AChangedConstantMovesWhatFollowsFromItOnTheNextPass) {
    const auto heights = addPinnedColumn(root, 5);
    root->layoutIfNeeded();
    // Rows sit at x 10, 300 wide and 20 high, 4 apart from a top of 4, so row i starts at 4 + 24 *
    // i.
    for (int i = 0; i < 5; ++i) expectFrame(*root->subviews()[i], {10, 4 + 24.0 * i, 300, 20});
    heights[2]->setConstant(50);
    root->layoutIfNeeded();
    // Row 2 grows to 50, pushing later rows down by 30: 52 + 50 + 4 = 106, then 130.
    const double tops[] = {4, 28, 52, 106, 130};
    for (int i = 0; i < 5; ++i) expectFrame(*root->subviews()[i], {10, tops[i], 300, i == 2 ? 50.0 : 20.0});
    // The root's size is a constant too.
    root->setFrame({0, 0, 200, 568});
    root->layoutIfNeeded();
    // A 200-wide root leaves 200 - 10 - 10 = 180 for each row.
    expectFrame(*root->subviews()[4], {10, 130, 180, 20});
}

TEST_F(ConstraintLayoutTest, APassPutsBackAFrameSetByHand) {
    addPinnedColumn(root, 3);
    root->layoutIfNeeded();
    root->subviews()[1]->setFrame({0, 0, 5, 5});
    root->setNeedsLayout();
    root->layoutIfNeeded();
    // The pass does not keep the frame set directly; row 1 returns to its solved place.
    expectFrame(*root->subviews()[1], {10, 28, 300, 20});
}

// Each step changes one thing, then a pass runs; a fresh layout of the result must find nothing to move: the layout
// kept from pass to pass ends where one made anew does, whether the required equalities settle everything or not.
TEST_F(ConstraintLayoutTest, LayoutKeptBetweenPassesEndsWhereAFreshOneDoes) {
    const auto heights = addPinnedColumn(root, 3);
    auto free = addConstrainedView<TextLikeView>(root);
    free->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(root->subviews()[2])).offset(4);
        make.left().equalTo(root).offset(10);
    });
    // A second required height of 20 on the first row, agreeing with the column's own; the steps
    // change its constant and priority.
    auto second = LayoutConstraint::constraintWithItem(root->subviews()[0], LayoutAttribute::Height,
                                                       LayoutRelation::Equal, nullptr,
                                                       LayoutAttribute::NotAnAttribute, 1, 20);
    root->subviews()[0]->addConstraint(second);
    struct Step {
        const char* name;
        std::function<void()> change;
        double firstHeight;
    } steps[] = {
        {"as built: the last view's size comes from its content, a whole solve", [] {}, 20},
        {"the last view gets a size: the required equalities settle everything",
         [&] { free->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(Size{50, 30}); }); }, 20},
        {"a second required height that disagrees is left out", [&] { second->setConstant(60); }, 20},
        {"the first one follows it: they agree again", [&] { heights[0]->setConstant(60); }, 60},
        {"an optional height below both", [&] { second->setPriority(500); second->setConstant(10); }, 60},
        {"the wrapping view's neighbour grows", [&] { heights[2]->setConstant(33); }, 60},
        {"nothing", [] {}, 60},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        root->setNeedsLayout();
        root->layoutIfNeeded();
        EXPECT_EQ(root->subviews()[0]->frame().height(), step.firstHeight);
        // Frames from the pass, which may build on the previous one, are kept and compared with a
        // fresh applyConstraints over the same constraints.
        std::vector<Rect> kept;
        for (const auto& view : root->subviews()) kept.push_back(view->frame());
        applyConstraints(*root);
        for (std::size_t i = 0; i < kept.size(); ++i) expectFrame(*root->subviews()[i], kept[i]);
    }
    // free's top is 4 + 60 + 4 + 20 + 4 + 33 + 4 = 129, below rows of 60, 20 and 33, at the 50 x
    // 30 size it was given.
    expectFrame(*free, {10, 4 + 60 + 4 + 20 + 4 + 33 + 4, 50, 30});
}

TEST_F(ConstraintLayoutTest, LayoutPassAppliesConstraintsThroughTheTree) {
    auto panel = addConstrainedView(root);
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(root).insets(EdgeInsets{65, 0, 49, 0});
    });
    auto child = addConstrainedView(panel);
    child->makeConstraints([&](ConstraintMaker& make) {
        make.bottom().right().equalTo(panel).offset(-10);
        make.size().equalTo(Size{30, 30});
    });
    root->layoutIfNeeded();
    expectFrame(*panel, {0, 65, 320, 454});
    // Insets of 65 and 49 leave 568 - 65 - 49 = 454 for the panel. The child's frame is in panel
    // coordinates: right 320 - 10 = 310 and bottom 454 - 10 = 444, less 30, give (280, 414).
    expectFrame(*child, {280, 414, 30, 30});
}

}  // namespace
}  // namespace platform::ui
