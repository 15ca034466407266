// The loading placeholder in a host view: its size and parts in the loading, retry, result and text-only states,
// the retry button and its taps, removal and reuse, the width that bounds the title, and snapshots of each state.

#include "common/ViewLoading.h"
#include "common/ZPWLoadingView.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ControlTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace platform::ui;

// This is the colour expected for the title, the retry button's border and the button's title.
const Color kGrey = Color::fromRGB255(153, 153, 153);
// Long enough to need more than one line within the 280-point bound.
constexpr const char* kLongTitle = "网络不给力，请检查网络设置后再试一次，或者稍后回来看看有没有新的内容";

class LoadingViewTest : public testsupport::ControlTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ControlTestFixture::SetUp());
        // The host is 320x400, so a centred placeholder of width w and height h sits at
        // ((320-w)/2, (400-h)/2).
        host = std::make_shared<View>(Rect{0, 84, 320, 400});
        host->setBackgroundColor(Color::fromRGB255(245, 245, 245));
        rootView()->addSubview(host);
    }

    // Returns the first placeholder among the host's subviews, or null if there is none. Tests use
    // it to check reuse and removal by identity.
    std::shared_ptr<ZPWLoadingView> placeholder() const {
        for (const auto& v : host->subviews())
            if (auto p = std::dynamic_pointer_cast<ZPWLoadingView>(v)) return p;
        return nullptr;
    }
    static bool pictureShown(const ZPWLoadingView& view) {
        const auto& image = view.logoImage()->image();
        return image && image->name() == "connection_default";
    }
    static bool buttonShown(const ZPWLoadingView& view) {
        // The button exists only after a retry state creates it, so a missing button counts as not
        // shown.
        return view.cycleButton() && !view.cycleButton()->isHidden();
    }

    std::shared_ptr<View> host;
};

TEST_F(LoadingViewTest, LoadingStateShowsTheSpinnerOverThePictureCentredInTheHost) {
    ZPWLoadingInSelf(*host);
    auto view = placeholder();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(host->subviews().back(), view);
    // A 70x70 view centred in 320x400 lands at (125, 165).
    EXPECT_EQ(view->frame(), Rect(125, 165, 70, 70));
    EXPECT_EQ(view->contentView()->frame(), Rect(0, 0, 70, 70));
    EXPECT_FALSE(view->loading()->isHidden());
    EXPECT_TRUE(view->loading()->isAnimating());
    EXPECT_EQ(view->loading()->center(), Point(35, 35));
    EXPECT_TRUE(pictureShown(*view));
    EXPECT_EQ(view->logoImage()->center(), Point(35, 35));
    EXPECT_TRUE(view->titleLabel()->text().empty());
    EXPECT_EQ(view->cycleButton(), nullptr);
    // 320 is the smaller of the host's sides (320x400) and the screen's sides.
    EXPECT_EQ(view->minWidth(), 320);

    // A title passed in is not shown, though it widens the view.
    view->showZPWLoadingStateView(ZPWLoadingStateLoading, {}, "正在加载中，请稍候", std::nullopt);
    EXPECT_TRUE(view->titleLabel()->text().empty());
    EXPECT_GT(view->frame().width(), 70);
    EXPECT_EQ(view->frame().height(), 70);
    EXPECT_FALSE(driver.snapshot("loading-state-loading").empty());
}

TEST_F(LoadingViewTest, ResultStateIsThePictureWithTheTitleCentredTenBelowIt) {
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, std::nullopt);
    auto view = placeholder();
    ASSERT_NE(view, nullptr);
    // The 100-point picture centred in the host lands at (110, 150).
    EXPECT_EQ(view->frame(), Rect(110, 150, 100, 100));  // exactly the picture
    EXPECT_EQ(view->logoImage()->frame(), Rect(0, 0, 100, 100));
    EXPECT_TRUE(view->loading()->isHidden());
    EXPECT_FALSE(view->loading()->isAnimating());

    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, "暂无数据");
    EXPECT_EQ(placeholder(), view);  // reused
    const Rect title = view->titleLabel()->frame();
    EXPECT_EQ(view->titleLabel()->text(), "暂无数据");
    EXPECT_EQ(view->titleLabel()->textColor(), kGrey);
    // The height is the picture, a 10-point gap and the title, so the title starts at 110. The
    // view stays centred at y 200, half the host's height.
    EXPECT_EQ(view->frame().size, Size(100, 100 + title.height() + 10));
    EXPECT_EQ(title.y(), 110);
    EXPECT_DOUBLE_EQ(title.midX(), 50);
    EXPECT_DOUBLE_EQ(view->center().y, 200);
    EXPECT_FALSE(driver.snapshot("loading-state-result").empty());
}

TEST_F(LoadingViewTest, LongTitlesWrapWithinTheWidthLessForty) {
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, kLongTitle);
    auto view = placeholder();
    const Rect title = view->titleLabel()->frame();
    // 280 is the 320-point bound less 40, and the view is the title's width plus 40.
    EXPECT_LE(title.width(), 280);
    EXPECT_GT(view->titleLabel()->displayedLineCount(), 1);
    EXPECT_EQ(view->frame().width(), title.width() + 40);
}

TEST_F(LoadingViewTest, RetryStateShowsARoundButtonBelowTheTitleThatRunsTheCallback) {
    int retries = 0;
    ZPWLoadingCycleInSelf(*host, [&] { ++retries; }, "加载失败", "重试");
    auto view = placeholder();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(buttonShown(*view));
    const auto button = view->cycleButton();
    const Rect title = view->titleLabel()->frame();
    EXPECT_EQ(button->frame().size, Size(95, 37));  // two characters still give the minimum width
    // 18.5 is half of the 37-point height, which makes the ends round.
    EXPECT_EQ(button->cornerRadius(), 18.5);
    EXPECT_EQ(button->borderWidth(), 1);
    EXPECT_EQ(button->borderColor(), kGrey);
    EXPECT_EQ(button->backgroundColor(), Color::white());
    EXPECT_EQ(button->titleColorForState(ControlStateNormal), kGrey);
    EXPECT_EQ(button->frame().y(), title.maxY() + 15);
    EXPECT_DOUBLE_EQ(button->frame().midX(), view->bounds().width() / 2);
    // From the top down: the 100 picture, a 10 gap, the title, a 15 gap and the 37 button.
    EXPECT_EQ(view->frame().height(), 100 + title.height() + 10 + 37 + 15);
    EXPECT_TRUE(pictureShown(*view));
    EXPECT_FALSE(driver.snapshot("loading-state-retry").empty());

    // tapText finds the button by its title, and the tap runs the callback once.
    EXPECT_EQ(driver.tapText("重试"), button);
    EXPECT_EQ(retries, 1);
    // A tap on the picture does nothing.
    driver.tap(view->logoImage());
    EXPECT_EQ(retries, 1);
}

TEST_F(LoadingViewTest, RetryWithoutTitlesSaysRefreshAndASecondCallReusesTheButton) {
    int first = 0;
    int second = 0;
    ZPWLoadingCycleInSelf(*host, [&] { ++first; }, std::nullopt, std::nullopt);
    auto view = placeholder();
    const auto button = view->cycleButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), "刷新");
    // With no title the button sits 15 below the 100-point picture, making the view 100+15+37
    // high.
    EXPECT_EQ(button->frame().y(), 100 + 15);  // below the picture
    EXPECT_EQ(view->frame().height(), 100 + 37 + 15);

    // The same button takes the new callback and title. The longer title widens it past 95, and
    // the view takes the button's width.
    ZPWLoadingCycleInSelf(*host, [&] { ++second; }, std::nullopt, "点击这里重新加载页面");
    EXPECT_EQ(view->cycleButton(), button);
    EXPECT_EQ(button->currentTitle(), "点击这里重新加载页面");
    EXPECT_GT(button->frame().width(), 95);
    EXPECT_EQ(button->frame().height(), 37);
    EXPECT_EQ(view->frame().width(), button->frame().width());
    driver.tap(button);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Another state hides the button and drops the callback.
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, "暂无数据");
    EXPECT_FALSE(buttonShown(*view));
    // After another state, a direct call to CycleLoading runs no callback.
    view->CycleLoading();
    EXPECT_EQ(second, 1);
}

TEST_F(LoadingViewTest, OtherStatesShowTheTitleAlone) {
    ZPWLoadingCycleInSelf(*host, [] {}, "加载失败", std::nullopt);
    // 9000 is none of the named states. It shows the title alone at y 10, with no picture, button
    // or spinner, and the view is the title plus 40 wide and plus 10 high.
    ZPWLoadingDoneInSelf(*host, 9000, "没有找到相关内容");
    auto view = placeholder();
    EXPECT_EQ(view->logoImage()->image(), nullptr);
    EXPECT_EQ(view->logoImage()->frame().size, Size(0, 0));
    EXPECT_FALSE(buttonShown(*view));
    EXPECT_TRUE(view->loading()->isHidden());
    const Rect title = view->titleLabel()->frame();
    EXPECT_EQ(title.y(), 10);
    EXPECT_EQ(view->frame().size, Size(title.width() + 40, title.height() + 10));
    EXPECT_FALSE(driver.snapshot("loading-state-text-only").empty());
}

TEST_F(LoadingViewTest, RemoveStateTakesTheViewOutAndTheNextUseAddsANewOne) {
    ZPWLoadingInSelf(*host);
    const auto first = placeholder();
    // Remove takes the view out of the host and hides its spinner. The next loading call then
    // builds a new one.
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateRemove, std::nullopt);
    EXPECT_EQ(placeholder(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(first->loading()->isHidden());

    ZPWLoadingInSelf(*host);
    EXPECT_NE(placeholder(), nullptr);
    EXPECT_NE(placeholder(), first);
}

TEST_F(LoadingViewTest, NewPlaceholderComesToTheFrontAndIsFoundAgainBehindLaterViews) {
    // The lookup creates and adds a placeholder when the host has none. A later view added over it
    // must not cause a second one, so the host keeps two subviews.
    auto existing = getLoadingStateView(*host);
    host->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    EXPECT_EQ(getLoadingStateView(*host), existing);
    EXPECT_EQ(host->subviews().size(), 2u);
}

TEST_F(LoadingViewTest, WidthBoundIsTakenOnceFromHostAndScreen) {
    struct Case {
        Size host;
        double minWidth;
    };
    // The smallest of the host's and the screen's sides; the screen's smaller side when the host has no size.
    for (const Case c : {Case{{200, 400}, 200}, Case{{320, 150}, 150}, Case{{600, 700}, 320}, Case{{0, 0}, 320}}) {
        SCOPED_TRACE(c.host.width);
        auto box = std::make_shared<View>(Rect{{0, 0}, c.host});
        // Worked cases: 200x400 gives 200, 320x150 gives 150, and 600x700 falls back to the
        // screen's 320.
        ZPWLoadingDoneInSelf(*box, ZPWLoadingStateResult, "暂无数据");
        EXPECT_EQ(getLoadingStateView(*box)->minWidth(), c.minWidth);
    }
    auto loose = std::make_shared<ZPWLoadingView>();
    // With no host at all, the bound is the screen's 320.
    loose->showZPWLoadingStateView(ZPWLoadingStateResult, {}, "暂无数据", std::nullopt);
    EXPECT_EQ(loose->minWidth(), 320);

    ZPWLoadingInSelf(*host);
    // The bound is fixed on first use. Narrowing the host to 200 afterwards leaves it at 320.
    host->setFrame({0, 84, 200, 200});
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, kLongTitle);
    EXPECT_EQ(placeholder()->minWidth(), 320);
}

TEST_F(LoadingViewTest, StaysCentredWhenTheHostResizes) {
    ZPWLoadingDoneInSelf(*host, ZPWLoadingStateResult, std::nullopt);
    host->setFrame({0, 84, 320, 300});
    // After the resize the 100x100 view is re-centred at ((320-100)/2, (300-100)/2) = (110, 100).
    EXPECT_EQ(placeholder()->frame(), Rect(110, 100, 100, 100));
}

TEST_F(LoadingViewTest, ReleasingTheViewInvalidatesItsTimer) {
    auto view = std::make_shared<ZPWLoadingView>();
    auto timer = platform::RunLoop::main().after(5, [] {});
    view->setTimer(timer);
    // Dropping the test's only reference to the view must invalidate the timer set on it.
    view.reset();
    EXPECT_FALSE(timer->isValid());
}

}  // namespace
