/*
 * Tests the progress overlay on a host view that sits inside a root view watched by a touch
 * dispatcher, with a button filling the host that counts its taps. Time is moved on by advancing
 * the main run loop, so fades and delayed hides finish within the test. Overlays stack on their
 * host, hiding takes the newest one, and an overlay that is fading out stays in the view tree
 * until its animation is over.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/controls/RingSpinner.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {
namespace {

class HUDTest : public VirtualClockTest {
protected:
    // The base setup runs before the tree is built, so the clock is in place before any view
    // exists.
    void SetUp() override {
        VirtualClockTest::SetUp();
        root->addSubview(host);
        host->addSubview(button);
        // The counter shows whether a touch got through to the button or was stopped above it.
        button->addAction([this](Control&) { ++taps; }, ControlEventTouchUpInside);
    }
    void TearDown() override {
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
    std::shared_ptr<View> host = std::make_shared<View>(Rect(0, 100, 320, 400));
    // The button fills the host, so the root point (160,300) is host point (160,200) and falls on
    // it.
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect(0, 0, 320, 400));
    int taps = 0;
    // The dispatcher is declared after root, so root is already built when the dispatcher takes
    // it.
    TouchDispatcher touches{root};
};

TEST_F(HUDTest, HidingTakesTheMostRecentOverlayOfTheView) {
    auto first = ProgressHUD::showHUDAddedTo(host, true);
    auto second = ProgressHUD::showHUDAddedTo(host, true);
    second->setLabelText("正在获取信息");
    EXPECT_EQ(ProgressHUD::HUDForView(host), second);

    // It returns true because an overlay was found. The newest overlay, second, is the one it
    // hides.
    EXPECT_TRUE(ProgressHUD::hideHUDForView(host, true));
    // While fading out it is no longer the view's overlay, but still in the tree.
    EXPECT_EQ(ProgressHUD::HUDForView(host), first);
    EXPECT_EQ(second->superview(), host);
    // Advancing just past the animation duration lets the fade finish and take the overlay out of
    // the tree.
    RunLoop::main().advance(ProgressHUD::kAnimationDuration + 0.01);
    EXPECT_FALSE(second->superview());
    EXPECT_EQ(first->superview(), host);

    // A hide without animation detaches the overlay at once. A later call finds no overlay and
    // returns false, and so does a null view.
    EXPECT_TRUE(ProgressHUD::hideHUDForView(host, false));
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(ProgressHUD::hideHUDForView(host, false));
    EXPECT_FALSE(ProgressHUD::hideHUDForView(nullptr, false));
}

TEST_F(HUDTest, OverlayCoversItsHostAndBlocksTouchesWhileShown) {
    auto hud = ProgressHUD::showHUDAddedTo(host, false);
    root->layoutIfNeeded();
    // After layout the overlay's frame equals the host's bounds, so it covers the host's whole
    // area, button included.
    EXPECT_EQ(hud->frame(), host->bounds());
    // The overlay sits above the button and takes the touch, so the counter stays at 0.
    touches.tap({160, 300});
    EXPECT_EQ(taps, 0);
    hud->hide(false);
    touches.tap({160, 300});
    EXPECT_EQ(taps, 1);
}

TEST_F(HUDTest, TextModeShowsNoSpinnerAndHidesAfterTheDelay) {
    auto hud = ProgressHUD::showHUDAddedTo(host, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("title");
    hud->setDetailsLabelText("detail");
    root->layoutIfNeeded();
    EXPECT_TRUE(hud->indicator()->isHidden());
    EXPECT_FALSE(hud->detailsLabel()->isHidden());
    // Only the main label's text is reported, not the details text.
    EXPECT_EQ(hud->displayedText(), "title");
    bool completed = false;
    hud->setCompletion([&] { completed = true; });
    // The fade starts only after the 2-second delay. At 2.1 seconds the overlay is still attached,
    // and by 2.4 seconds it is gone and the completion has run.
    hud->hide(true, 2);
    RunLoop::main().advance(2.1);
    EXPECT_TRUE(hud->superview());
    RunLoop::main().advance(0.3);
    EXPECT_FALSE(hud->superview());
    EXPECT_TRUE(completed);
}

TEST_F(HUDTest, ShowingAgainCancelsAPendingHide) {
    auto hud = ProgressHUD::showHUDAddedTo(host, false);
    // The show comes before the animated hide has finished, and it cancels it, so a full second
    // later the overlay is still attached and showing.
    hud->hide(true);
    hud->show(false);
    RunLoop::main().advance(1);
    EXPECT_EQ(hud->superview(), host);
    EXPECT_TRUE(hud->isShowing());
}

TEST_F(HUDTest, SpinnersHideWhenStoppedOnlyWhenAsked) {
    // A new activity indicator is hidden, appears while animating and hides again when stopped.
    ActivityIndicatorView indicator;
    EXPECT_TRUE(indicator.isHidden());
    indicator.startAnimating();
    EXPECT_FALSE(indicator.isHidden());
    indicator.stopAnimating();
    EXPECT_TRUE(indicator.isHidden());

    RingSpinner ring;
    ring.setCircleColor(Color::fromRGB255(240, 240, 240));
    ring.startAnimating();
    ring.stopAnimating();
    // By default the ring stays visible when stopped. Turning on hidesWhenStopped hides a ring
    // that is already stopped, with no new stop needed.
    EXPECT_FALSE(ring.isHidden());
    ring.setHidesWhenStopped(true);
    EXPECT_TRUE(ring.isHidden());
}

}  // namespace
}  // namespace platform::ui
