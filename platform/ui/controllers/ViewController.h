#pragma once
// A screen: owns a root view that it loads on first use, receives appearance callbacks from its container
// (navigation controller, tab-bar controller, window), and takes part in the responder chain after its view.
//
// Appearance callbacks come in the platform's order for every transition: the controller going away gets
// viewWillDisappear, the controller coming gets viewWillAppear, then (at once, or after the animation)
// viewDidDisappear and viewDidAppear. A controller never gets two "will appear" without a "did disappear"
// (or a cancelled transition) in between. Alerts cause none.

#include "platform/ui/views/Responder.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class Window;

class ViewController : public Responder {
    PLATFORM_CLASS(ViewController, Responder)
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    // --- View -----------------------------------------------------------------------------------------------
    // The root view; the first call runs loadView() and then viewDidLoad().
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Replaces the root view (nullptr unloads it; the next view() loads again).
    void setView(std::shared_ptr<View> view);

    // Makes the root view: by default a plain view as large as the main screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // Around each layout pass of the root view made by the default loadView().
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool shouldAutorotate() const { return true; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // --- Appearance -----------------------------------------------------------------------------------------
    AppearanceState appearanceState() const { return appearanceState_; }
    // True between viewDidAppear and the next viewWillDisappear.
    bool isVisible() const { return appearanceState_ == AppearanceState::Appeared; }
    // Used by containers and windows. begin(true) loads the view, calls viewWillAppear and forwards to the
    // children that are on screen; end() calls the matching did-callback and forwards. Repeated calls in the
    // same direction are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // --- Properties -----------------------------------------------------------------------------------------
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);
    // Created on first use.
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    std::shared_ptr<NavigationItem> navigationItem();
    // When true, a tab bar is hidden while this controller is in a navigation stack above its root.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // --- Containment ----------------------------------------------------------------------------------------
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

    // The nearest navigation / tab-bar controller among this controller and its ancestors (a presented
    // controller looks through its presenter's chain for the tab-bar controller only, as the platform does).
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // --- Modal presentation ---------------------------------------------------------------------------------
    // Shows `controller` over the whole window of this controller's view (the key window when this one has
    // none). The controller that is covered gets the disappearance callbacks. Ignored while this controller
    // already presents one. Animated presentations finish after 0.35 s of run-loop time.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it presents nothing, this controller itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    // The superview of the root view (the window for the window's root), so touches go on up the view tree.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<ViewController> sharedFromThis() {
        return std::static_pointer_cast<ViewController>(shared_from_this());
    }

    // How long an animated transition takes before its did-callbacks run.
    static constexpr double kTransitionDuration = 0.35;

protected:
    // The children whose views are on screen inside this controller's view: they get this controller's
    // appearance callbacks too. Containers override it.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return {}; }
    // Runs after viewDidLoad: containers install their children's views here.
    virtual void containerViewDidLoad() {}
    // Sets the parent link (containers keep their own lists of children).
    void setParent(const std::shared_ptr<ViewController>& parent) { parent_ = parent; }
    void clearParent() { parent_.reset(); }
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;

private:
    // The controller that a presentation covers: the outermost ancestor of `controller`.
    static std::shared_ptr<ViewController> outermost(std::shared_ptr<ViewController> controller);

    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    AppearanceState appearanceState_ = AppearanceState::Disappeared;
    bool transitionAnimated_ = false;
    std::optional<std::string> title_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::shared_ptr<NavigationItem> navigationItem_;
    bool hidesBottomBarWhenPushed_ = false;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
};

}  // namespace platform::ui
