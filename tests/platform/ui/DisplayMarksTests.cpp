// What tells the window host to draw: changes of what views show mark, and things that move on their own
// (animations with a duration, shown spinners, a settling scroll view) keep frames coming only while they move.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/views/DisplayMarks.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controls/RingSpinner.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/Window.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
namespace {

class DisplayMarksTest : public VirtualClockTest {
protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        window = std::make_shared<Window>();
        window->addSubview(view);
        window->addSubview(label);
        window->addSubview(image);
        window->addSubview(scroll);
        scroll->setContentSize({320, 2000});
        window->layoutIfNeeded();
    }
    // Whether `change` marked what is shown as changed.
    static bool marks(const std::function<void()>& change) {
        const auto before = DisplayMarks::shared().generation();
        change();
        return DisplayMarks::shared().generation() != before;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::shared_ptr<Label> label = std::make_shared<Label>(Rect{0, 120, 200, 20});
    std::shared_ptr<ImageView> image = std::make_shared<ImageView>(Rect{0, 150, 40, 40});
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect{0, 200, 320, 300});
    std::vector<std::shared_ptr<View>> kept;
};

TEST_F(DisplayMarksTest, EveryChangeOfWhatIsDrawnMarksAndRepeatingAValueDoesNot) {
    struct Case {
        std::string name;
        std::function<void()> change;
        bool marks;
    } cases[] = {
        {"frame", [&] { view->setFrame({10, 0, 100, 100}); }, true},
        {"same frame", [&] { view->setFrame({10, 0, 100, 100}); }, false},
        {"centre", [&] { view->setCenter({70, 60}); }, true},
        {"transform", [&] { view->setTransform(AffineTransform::makeScale(2, 2)); }, true},
        {"alpha", [&] { view->setAlpha(0.5); }, true},
        {"same alpha", [&] { view->setAlpha(0.5); }, false},
        {"hidden", [&] { view->setHidden(true); }, true},
        {"still hidden", [&] { view->setHidden(true); }, false},
        {"background", [&] { view->setBackgroundColor(Color::red()); }, true},
        {"same background", [&] { view->setBackgroundColor(Color::red()); }, false},
        {"border colour", [&] { view->setBorderColor(Color::blue()); }, true},
        {"same border colour", [&] { view->setBorderColor(Color::blue()); }, false},
        {"corner radius", [&] { view->setCornerRadius(4); }, true},
        {"same corner radius", [&] { view->setCornerRadius(4); }, false},
        {"z position", [&] { view->setZPosition(1); }, true},
        {"same z position", [&] { view->setZPosition(1); }, false},
        {"subview added", [&] { view->addSubview(std::make_shared<View>()); }, true},
        {"subview removed", [&] { view->subviews().front()->removeFromSuperview(); }, true},
        {"subviews reordered", [&] { window->bringSubviewToFront(view); }, true},
        {"label text", [&] { label->setText("商户"); }, true},
        {"label colour", [&] { label->setTextColor(Color::red()); }, true},
        {"same label colour", [&] { label->setTextColor(Color::red()); }, false},
        {"label shadow", [&] { label->setShadowColor(Color::black()); }, true},
        {"same label shadow", [&] { label->setShadowColor(Color::black()); }, false},
        {"image", [&] { image->setImage(Image::withColor(Color::red(), {4, 4})); }, true},
        {"content offset", [&] { scroll->setContentOffset({0, 40}); }, true},
        {"layout asked for", [&] { view->setNeedsLayout(); }, true},
        {"nothing", [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marks(c.change), c.marks);
    }
}

// A change of what a view draws names the view (the window draws what it covers); a change of where a view is,
// or of which views there are, marks the whole display (the old place must be drawn again too), and so do
// more views than are worth drawing one by one.
TEST_F(DisplayMarksTest, DrawingChangesNameTheirViewsAndMovesMarkTheWholeDisplay) {
    auto& marks = DisplayMarks::shared();
    struct Case {
        std::string name;
        std::function<void()> change;
        bool whole;
        std::vector<const View*> views;
    } cases[] = {
        {"background", [&] { view->setBackgroundColor(Color::red()); }, false, {view.get()}},
        {"alpha and a label's text", [&] { view->setAlpha(0.5); label->setText("商户"); }, false,
         {view.get(), label.get()}},
        {"the same view twice", [&] { view->setHidden(true); view->setHidden(false); }, false, {view.get()}},
        {"an image", [&] { image->setImage(Image::withColor(Color::red(), {4, 4})); }, false, {image.get()}},
        {"frame", [&] { view->setFrame({10, 0, 100, 100}); }, true, {}},
        {"transform", [&] { view->setTransform(AffineTransform::makeScale(2, 2)); }, true, {}},
        {"content offset", [&] { scroll->setContentOffset({0, 40}); }, true, {}},
        {"subview added", [&] { view->addSubview(std::make_shared<View>()); }, true, {}},
        {"subview removed", [&] { view->subviews().front()->removeFromSuperview(); }, true, {}},
        {"a shadow", [&] { view->setLayerShadowOpacity(0.3); }, true, {}},
        {"a view released before the frame", [&] { std::make_shared<View>()->setBackgroundColor(Color::red()); },
         false, {}},
        {"many views",
         [&] {
             // Each view added marks the whole; only the drawing changes are left.
             for (int i = 0; i < 100; ++i) {
                 auto v = std::make_shared<View>();
                 window->addSubview(v);
                 kept.push_back(std::move(v));
             }
             marks.takeChanges();
             for (const auto& v : kept) v->setBackgroundColor(Color::red());
         },
         true, {}},
        {"nothing", [] {}, false, {}},
    };
    marks.takeChanges();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const auto changes = marks.takeChanges();
        EXPECT_EQ(changes.wholeDisplay, c.whole);
        std::vector<const View*> named;
        for (const auto& v : changes.views) named.push_back(v.get());
        // The views changed are named (a label's text may ask its superview's layout too); no view released.
        for (const View* v : c.views) {
            EXPECT_NE(std::find(named.begin(), named.end(), v), named.end());
        }
        if (c.views.empty()) {
            EXPECT_TRUE(named.empty());
        }
    }
}

// A navigation bar sets its buttons' colours as it lays out; repeating them must not ask for layout again, or
// every frame lays out and draws anew while nothing changes.
TEST_F(DisplayMarksTest, ANavigationBarAtRestAsksForNoFurtherFrames) {
    auto bar = std::make_shared<NavigationBar>();
    bar->setFrame({0, 20, 320, 44});
    bar->showItem(std::make_shared<NavigationItem>(), std::string("投放详情"), std::string("返回"));
    window->addSubview(bar);
    window->layoutIfNeeded();
    window->layoutIfNeeded();
    EXPECT_FALSE(marks([&] { window->layoutIfNeeded(); }));
    EXPECT_FALSE(bar->needsLayout());
}

TEST_F(DisplayMarksTest, AnAnimationKeepsFramesComingUntilItsEndAndOnlyWhenItMovesSomething) {
    auto& marks = DisplayMarks::shared();
    EXPECT_FALSE(marks.isActive());
    View::animate(0.3, [&] { view->setAlpha(0.2); });
    EXPECT_TRUE(marks.isActive());
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(marks.isActive());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(marks.isActive());
    // No duration, or nothing changed: nothing moves.
    View::animate(0, [&] { view->setAlpha(0.4); });
    EXPECT_FALSE(marks.isActive());
    View::animate(0.3, [] {}, [](bool) {});
    EXPECT_FALSE(marks.isActive());
    // Taken over by a change outside the block's time: over when its completion runs.
    View::animate(0.3, [&] { view->setAlpha(1); });
    view->removeAllAnimations();
    EXPECT_FALSE(marks.isActive());
}

TEST_F(DisplayMarksTest, ASpinnerIsActiveOnlyWhileItTurnsWhereItCanBeSeen) {
    auto& marks = DisplayMarks::shared();
    const auto check = [&](const auto& spinner) {
        auto container = std::make_shared<View>(Rect{0, 0, 100, 100});
        container->addSubview(spinner);
        spinner->startAnimating();
        EXPECT_FALSE(marks.isActive()) << "not in a window";
        window->addSubview(container);
        EXPECT_TRUE(marks.isActive());
        container->setHidden(true);
        EXPECT_FALSE(marks.isActive()) << "inside a hidden view";
        container->setHidden(false);
        spinner->stopAnimating();
        EXPECT_FALSE(marks.isActive());
        spinner->startAnimating();
        container->removeFromSuperview();
        EXPECT_FALSE(marks.isActive()) << "taken out of the window";
    };
    check(std::make_shared<RingSpinner>());
    check(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray));
}

TEST_F(DisplayMarksTest, ASettlingScrollViewIsActiveUntilItComesToRest) {
    auto& marks = DisplayMarks::shared();
    scroll->scrollByWheel({0, -30});  // past the top: bounces
    RunLoop::main().advance(ScrollView::kWheelPause + 0.01);
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_TRUE(marks.isActive());
    RunLoop::main().advance(ScrollView::kSettleDuration + 0.01);
    EXPECT_FALSE(marks.isActive());
}

// A follower hears once, on the run loop, of the marks made until then (a scroll, then a frame change), and
// nothing once its owner is gone; the distance from the visible area it asks for follows the scroll.
TEST_F(DisplayMarksTest, AFollowerHearsOnceOfTheMarksSinceAndTheDistanceFollowsTheScroll) {
    auto inside = std::make_shared<View>(Rect{0, 1000, 100, 50});
    scroll->addSubview(inside);
    RunLoop::main().runPending();
    auto owner = std::make_shared<int>(0);
    int told = 0;
    DisplayMarks::shared().addFollower(this, owner, [&] { ++told; });
    EXPECT_EQ(inside->distanceFromVisibleArea(), 700);  // the scroll view shows 200..500 of the window
    scroll->setContentOffset({0, 700});
    view->setFrame({0, 0, 50, 50});
    EXPECT_EQ(told, 0);
    RunLoop::main().runPending();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(inside->distanceFromVisibleArea(), 0);
    owner.reset();
    view->setFrame({0, 0, 60, 60});
    RunLoop::main().runPending();
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace platform::ui
