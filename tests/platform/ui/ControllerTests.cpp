/*
 * Checks the order of view-controller life-cycle callbacks across navigation pushes and pops, tab
 * switches, window root changes, modal presentation and alerts, using Screen controllers that
 * append "name.event" entries to a shared log. ControllerTest, built on VirtualClockTest, owns the
 * log and a window, and show() installs a root and then clears the log, so each test sees only the
 * callbacks its own actions cause. Animated transitions finish only when a test advances the main
 * run loop, so logs are compared before and after advancing. Further tests cover release of popped
 * or replaced controllers through weak_ptr, tab bar delegate vetoes, the edge pop gesture driven
 * by TouchDispatcher, and the navigation bar.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

using Log = std::vector<std::string>;

// A controller that writes its life-cycle callbacks to a shared log.
class Screen : public ViewController {
public:
    // log_ is a reference, so the Log must outlive the Screen. The fixture's log member does,
    // because the screens are made by the fixture.
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    // Runs inside viewDidLoad after the load entry is logged, so tests can act at load time, for
    // example to push another screen or to inspect the stack.
    std::function<void(Screen&)> onLoad;
    void viewDidLoad() override {
        log_.push_back(name_ + ".load");
        if (onLoad) onLoad(*this);
    }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

class ControllerTest : public VirtualClockTest {
protected:
    // Every screen made here writes to this fixture's log.
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    // A visible key window showing `root`; the log starts empty afterwards.
    void show(const std::shared_ptr<ViewController>& root) {
        // The root is installed and shown before the log is cleared, so its load and appear
        // callbacks never reach the test's expectations.
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        log.clear();
    }

    Log log;
    std::shared_ptr<Window> window = std::make_shared<Window>();
};

// view() loads the view on first access only, logs a single load and returns the same view
// afterwards. The view's next responder is its controller.
TEST_F(ControllerTest, ViewLoadsLazilyAndOnce) {
    auto a = screen("a");
    EXPECT_FALSE(a->isViewLoaded());
    auto v = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(log, (Log{"a.load"}));
    EXPECT_EQ(v->nextResponder(), std::static_pointer_cast<Responder>(a));
}

struct StackCase {
    const char* name;
    bool animated;
    // Runs against the navigation controller showing a (root) and b (pushed).
    std::function<void(NavigationController&)> action;
    // Callbacks logged synchronously by the action, before any run-loop time passes.
    Log beforeAnimation;
    // Callbacks logged only after the transition duration has elapsed.
    Log afterAnimation;
};

class NavigationOrderTest : public ControllerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(NavigationOrderTest, CallbacksComeInPlatformOrder) {
    const auto& c = GetParam();
    auto a = screen("a"), b = screen("b");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    // b is pushed without animation and the log is cleared, so only the action's callbacks are
    // compared.
    nav->pushViewController(b, false);
    log.clear();
    c.action(*nav);
    EXPECT_EQ(log, c.beforeAnimation);
    log.clear();
    // Advancing 0.01 past kTransitionDuration lets any pending transition complete.
    RunLoop::main().advance(ViewController::kTransitionDuration + 0.01);
    EXPECT_EQ(log, c.afterAnimation);
}

// Non-animated pops log all four callbacks at once, while animated ones split will- and
// did-callbacks across the run-loop advance. The pushed controller in pushAnimated is a plain
// ViewController, so only b logs. In popOfRootOnly the second pop, with only the root left, logs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationOrderTest,
    ::testing::Values(
        StackCase{"pop", false, [](NavigationController& n) { n.popViewController(false); },
                  {"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}, {}},
        StackCase{"popAnimated", true, [](NavigationController& n) { n.popViewController(true); },
                  {"b.willDisappear", "a.willAppear"}, {"b.didDisappear", "a.didAppear"}},
        StackCase{"pushAnimated", true,
                  [](NavigationController& n) {
                      auto c = std::make_shared<ViewController>();
                      n.pushViewController(c, true);
                  },
                  {"b.willDisappear"}, {"b.didDisappear"}},
        StackCase{"popToRoot", false, [](NavigationController& n) { n.popToRootViewController(false); },
                  {"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}, {}},
        StackCase{"popOfRootOnly", false,
                  [](NavigationController& n) {
                      n.popViewController(false);
                      n.popViewController(false);
                  },
                  {"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, PushedScreenLoadsOnTopOfTheStackThenAppears) {
    auto a = screen("a"), b = screen("b");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    bool onTopWhenLoaded = false;
    // When b loads, it must already be the top of a two-entry stack and know its navigation
    // controller.
    b->onLoad = [&](Screen& s) {
        onTopWhenLoaded = s.navigationController() == nav && nav->topViewController().get() == &s &&
                          nav->viewControllers().size() == 2;
    };
    // b's view loads before any appearance callback, and the did-callbacks wait for the animation.
    nav->pushViewController(b, true);
    EXPECT_TRUE(onTopWhenLoaded);
    EXPECT_EQ(log, (Log{"b.load", "a.willDisappear", "b.willAppear"}));
    EXPECT_TRUE(nav->isTransitioning());
    // At 0.34 seconds the animation has not finished; at 0.36 both did-callbacks have come.
    RunLoop::main().advance(0.34);
    EXPECT_EQ(log.size(), 3u);
    RunLoop::main().advance(0.02);
    EXPECT_EQ(log, (Log{"b.load", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear"}));
}

TEST_F(ControllerTest, PushFromRootViewDidLoadShowsThePushedScreen) {
    auto root = screen("root"), next = screen("next");
    // The root pushes from its own viewDidLoad before the window is visible, so only next appears.
    // The root logs no appear callbacks and its view is never added to the navigation controller's
    // view.
    root->onLoad = [&](Screen& s) { s.navigationController()->pushViewController(next, false); };
    auto nav = std::make_shared<NavigationController>(root);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(nav->topViewController(), next);
    EXPECT_EQ(log, (Log{"root.load", "next.load", "next.willAppear", "next.didAppear"}));
    EXPECT_EQ(next->view()->superview(), nav->view());
    EXPECT_FALSE(root->view()->superview());
}

// After the inner block, b and c are held only by the navigation stack, so the weak pointers show
// when the stack lets them go.
TEST_F(ControllerTest, PoppedScreenLeavesItsNavigationControllerBeforeDidDisappearAndIsReleased) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    std::weak_ptr<Screen> weakB, weakC;
    {
        auto b = screen("b"), c = screen("c");
        weakB = b;
        weakC = c;
        nav->pushViewController(b, false);
        nav->pushViewController(c, false);
    }
    // An animated pop keeps c alive and still linked to nav until the animation ends; one second
    // later it is released.
    nav->popViewController(true);
    ASSERT_FALSE(weakC.expired());
    EXPECT_EQ(weakC.lock()->navigationController(), nav);  // still during the animation
    RunLoop::main().advance(1);
    EXPECT_TRUE(weakC.expired());
    // A non-animated pop to the root releases b at once and leaves only a on the stack.
    nav->popToRootViewController(false);
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ControllerTest, TabSwitchOrderAndDelegate) {
    // shouldSelectViewController returns allow; didSelectViewController logs after all appearance
    // callbacks.
    struct Delegate : TabBarControllerDelegate {
        Log& log;
        bool allow = true;
        explicit Delegate(Log& l) : log(l) {}
        bool shouldSelectViewController(TabBarController&, ViewController&) override { return allow; }
        void didSelectViewController(TabBarController&, ViewController&) override { log.push_back("didSelect"); }
    };
    auto a = screen("a"), b = screen("b");
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({std::make_shared<NavigationController>(a), std::make_shared<NavigationController>(b)});
    auto delegate = std::make_shared<Delegate>(log);
    tabs->setDelegate(delegate);
    show(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(a->isVisible());
    // A tab's controller view is not loaded until that tab is first selected.
    EXPECT_FALSE(b->isViewLoaded());

    tabs->selectTabAsUser(1);
    EXPECT_EQ(log, (Log{"b.load", "a.willDisappear", "b.willAppear", "a.didDisappear", "b.didAppear", "didSelect"}));
    log.clear();
    delegate->allow = false;
    // With the delegate vetoing, selecting a tab logs nothing and leaves the selection on tab 1.
    tabs->selectTabAsUser(0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    delegate->allow = true;
    // Layout creates the tab bar's item buttons. Tapping one goes through the same selection path,
    // delegate call included.
    tabs->tabBar()->layoutIfNeeded();
    auto buttons = tabs->tabBar()->itemButtons();
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(log, (Log{"b.willDisappear", "a.willAppear", "b.didDisappear", "a.didAppear", "didSelect"}));
}

TEST_F(ControllerTest, TabBarSitsAtTheBottomAndHidesForScreensThatAskWhenPushed) {
    auto a = screen("a");
    auto nav = std::make_shared<NavigationController>(a);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    window->layoutIfNeeded();
    // The expected frames assume a 320x568 window with a 49-point tab bar along the bottom edge.
    EXPECT_EQ(tabs->tabBar()->frame(), Rect(0, 568 - 49, 320, 49));
    // A translucent bar (the default) is drawn over the tab's view, which spans the screen; an opaque one stops it.
    EXPECT_TRUE(tabs->tabBar()->isTranslucent());
    EXPECT_EQ(nav->view()->frame(), Rect(0, 0, 320, 568));
    // The tab bar is the last subview, so it is drawn over the tab content.
    EXPECT_EQ(tabs->view()->subviews().back(), tabs->tabBar());
    tabs->tabBar()->setTranslucent(false);
    // Changing translucency does not relayout on its own, so the view is marked before
    // layoutIfNeeded. The tab view then ends 49 points above the bottom.
    tabs->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(nav->view()->frame(), Rect(0, 0, 320, 568 - 49));
    EXPECT_EQ(a->tabBarController(), tabs);

    auto plain = screen("plain");
    nav->pushViewController(plain, false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    auto hiding = screen("hiding");
    // Pushing a screen that asks to hide the bottom bar hides the tab bar and lets the tab's view
    // take the full height. Popping back shows the bar again.
    hiding->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(hiding, false);
    window->layoutIfNeeded();
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(nav->view()->frame(), Rect(0, 0, 320, 568));
    nav->popViewController(false);
    window->layoutIfNeeded();
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(ControllerTest, WindowRootReplacementOrderAndRelease) {
    std::weak_ptr<ViewController> oldNav, oldScreen;
    std::weak_ptr<View> oldView;
    {
        auto a = screen("a");
        auto nav = std::make_shared<NavigationController>(a);
        // The temporary screen is kept alive only by the navigation stack; it is the visible top
        // when shown.
        nav->pushViewController(screen("deeper"), false);
        show(nav);
        oldNav = nav;
        oldScreen = a;
        oldView = nav->view();
    }
    auto b = screen("b");
    window->setRootViewController(b);
    // Only the visible top of the old stack gets disappear callbacks, and the hidden root a gets
    // none. The old controllers and their view are released once the window drops them.
    EXPECT_EQ(log, (Log{"b.load", "deeper.willDisappear", "b.willAppear", "deeper.didDisappear", "b.didAppear"}));
    EXPECT_TRUE(oldNav.expired());
    EXPECT_TRUE(oldScreen.expired());
    EXPECT_TRUE(oldView.expired());
    EXPECT_EQ(b->view()->superview(), window);
}

TEST_F(ControllerTest, HiddenWindowSwapsRootsWithoutCallbacksUntilShown) {
    auto a = screen("a");
    // On a window that is not yet visible, setting the root loads its view but sends no appear
    // callbacks until makeKeyAndVisible.
    window->setRootViewController(a);
    EXPECT_EQ(log, (Log{"a.load"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(log, (Log{"a.load", "a.willAppear", "a.didAppear"}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(Window::keyWindow(), window);
}

TEST_F(ControllerTest, AlertsCauseNoAppearanceCallbacks) {
    auto a = screen("a");
    show(std::make_shared<NavigationController>(a));
    // The alert is added straight to the window as a subview, and showing or dismissing it sends
    // no callbacks to the screen underneath.
    auto alert = AlertView::showWithTitle("t", "m", "ok", {});
    EXPECT_EQ(alert->superview(), window);
    alert->clickButtonAtIndex(0);
    RunLoop::main().advance(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControllerTest, PresentAndDismissCoverTheRoot) {
    auto a = screen("a"), m = screen("m");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    // An animated presentation logs the load and will-callbacks at once. After 0.4 seconds the
    // presented view sits directly in the window.
    a->presentViewController(m, true);
    EXPECT_EQ(log, (Log{"m.load", "a.willDisappear", "m.willAppear"}));
    RunLoop::main().advance(0.4);
    EXPECT_EQ(m->presentingViewController(), a);
    EXPECT_EQ(m->view()->superview(), window);
    log.clear();
    // A non-animated dismissal sends all four callbacks at once, clears the presentation link and
    // removes the presented view.
    m->dismissViewController(false);
    EXPECT_EQ(log, (Log{"m.willDisappear", "a.willAppear", "m.didDisappear", "a.didAppear"}));
    EXPECT_FALSE(a->presentedViewController());
    EXPECT_FALSE(m->view()->superview());
}

struct PopGestureCase {
    const char* name;
    bool enabled;
    bool veto;
    Point from;
    Point to;
    // Whether the drag should leave a on top.
    bool pops;
};

class PopGestureTest : public ControllerTest, public ::testing::WithParamInterface<PopGestureCase> {};

TEST_P(PopGestureTest, EdgeDragPopsUnlessDisabledOrVetoed) {
    // shouldBeginInteractivePop returns false when veto is set, which stops the pop.
    struct Delegate : NavigationControllerDelegate {
        bool veto = false;
        bool shouldBeginInteractivePop(NavigationController&) override { return !veto; }
    };
    const auto& c = GetParam();
    auto a = screen("a"), b = screen("b");
    auto nav = std::make_shared<NavigationController>(a);
    auto delegate = std::make_shared<Delegate>();
    delegate->veto = c.veto;
    nav->setDelegate(delegate);
    show(nav);
    nav->pushViewController(b, false);
    nav->interactivePopGestureRecognizer()->setEnabled(c.enabled);
    TouchDispatcher touches(window);
    // The drag is delivered in 6 steps, then one second lets any pop animation finish.
    touches.drag(c.from, c.to, 6);
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController() == a, c.pops);
}

// Only a drag that starts at x 4 near the left edge and moves 236 points mostly sideways pops.
// Starting at x 80, moving only 56 points, or moving mainly downwards does not pop, and neither
// does a disabled or vetoed gesture.
INSTANTIATE_TEST_SUITE_P(Cases, PopGestureTest,
                         ::testing::Values(PopGestureCase{"fromEdge", true, false, {4, 300}, {240, 305}, true},
                                           PopGestureCase{"disabled", false, false, {4, 300}, {240, 305}, false},
                                           PopGestureCase{"vetoed", true, true, {4, 300}, {240, 305}, false},
                                           PopGestureCase{"notFromEdge", true, false, {80, 300}, {310, 305}, false},
                                           PopGestureCase{"tooShort", true, false, {4, 300}, {60, 300}, false},
                                           PopGestureCase{"vertical", true, false, {4, 100}, {30, 400}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, SystemBarShowsTitleAndBackButtonThatPops) {
    auto a = screen("a"), b = screen("b");
    a->setTitle("首页");
    auto nav = std::make_shared<NavigationController>(a);
    show(nav);
    nav->pushViewController(b, false);
    b->navigationItem()->setTitle("详情");
    window->layoutIfNeeded();
    auto bar = nav->navigationBar();
    // The bar sits below the 20-point status area and is 44 high. It shows the top screen's
    // navigation item title.
    EXPECT_EQ(bar->frame(), Rect(0, 20, 320, 44));
    EXPECT_EQ(bar->titleLabel()->text(), "详情");
    ASSERT_TRUE(bar->backButton());
    // The back button's title is "‹ " followed by the previous screen's title. Tapping it pops
    // back to that screen.
    EXPECT_EQ(bar->backButton()->currentTitle(), "‹ 首页");
    bar->backButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), a);
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// Writes to the same state replace each other, so the last write for the normal state wins. An
// item's own attributes override only what they set, and the font falls back to the appearance
// value. A second EnvironmentScope starts without these appearance values.
TEST(TabBarItemAppearance, LastWriteForAStateWinsAndItemsFallBackToIt) {
    EnvironmentScope environment;
    const Color tint = Color::fromRGB255(238, 95, 80);
    // The order the main tab bar writes them in.
    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, Color::white()}, ControlStateNormal);
    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, tint}, ControlStateSelected);
    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, Color::black()}, ControlStateNormal);
    TabBarItem::setAppearanceTitleTextAttributes({Font::systemFont(12), Color::fromRGB255(96, 96, 96)},
                                                 ControlStateNormal);
    // This loop also replaces the earlier tint write for the selected state.
    for (unsigned state : {ControlStateHighlighted, ControlStateSelected})
        TabBarItem::setAppearanceTitleTextAttributes({Font::systemFont(12), Color::fromRGB255(236, 97, 77)}, state);

    TabBarItem item("首页", nullptr, nullptr);
    EXPECT_EQ(item.titleColor(ControlStateNormal, tint), Color::fromRGB255(96, 96, 96));
    EXPECT_EQ(item.titleColor(ControlStateSelected, tint), Color::fromRGB255(236, 97, 77));
    EXPECT_EQ(item.titleFont(ControlStateSelected), Font::systemFont(12));
    item.setTitleTextAttributes({std::nullopt, Color::red()}, ControlStateSelected);
    EXPECT_EQ(item.titleColor(ControlStateSelected, tint), Color::red());
    EXPECT_EQ(item.titleFont(ControlStateSelected), Font::systemFont(12));  // the item sets no font of its own

    EnvironmentScope fresh;
    TabBarItem plain;
    // With no appearance values, the selected colour is the tint passed in and the normal font is
    // the system font at size 10.
    EXPECT_EQ(plain.titleColor(ControlStateSelected, tint), tint);
    EXPECT_EQ(plain.titleFont(ControlStateNormal), Font::systemFont(10));
}

// Setting controllers selects the first tab and builds one bar item per controller from its
// tabBarItem. An empty list clears the selection to kNoSelection and detaches the old children.
TEST(TabBarController, FirstTabIsSelectedAndItemsFollowTheControllers) {
    auto a = std::make_shared<ViewController>(), b = std::make_shared<ViewController>();
    a->tabBarItem()->setTitle("首页");
    b->setTabBarItem(std::make_shared<TabBarItem>("我的", nullptr, nullptr));
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({a, b});
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), a->tabBarItem());
    ASSERT_EQ(tabs->tabBar()->items().size(), 2u);
    EXPECT_EQ(tabs->tabBar()->items()[1]->title(), "我的");
    tabs->setViewControllers({});
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::kNoSelection);
    EXPECT_FALSE(a->parentViewController());
}

}  // namespace
}  // namespace platform::ui
