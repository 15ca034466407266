#pragma once
// A stack of controllers, the top one on screen, with the system navigation bar (hidden or shown) and the
// interactive pop: a drag from the screen's left edge pops the top controller.
//
// Appearance order for push and pop (animated or not): the pushed controller is in the stack and on top when
// its view loads; then old.viewWillDisappear, new.viewWillAppear, old.viewDidDisappear, new.viewDidAppear.
// Animated transitions run their did-callbacks after ViewController::kTransitionDuration of run-loop time; a
// new push or pop during an animation first finishes the running one.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class NavigationController;

// Every call is optional (defaults do nothing / allow).
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    // Asked when the edge drag is about to begin; false vetoes the interactive pop.
    virtual bool shouldBeginInteractivePop(NavigationController&) { return true; }
};

class NavigationController : public ViewController {
    PLATFORM_CLASS(NavigationController, ViewController)
public:
    // Start of the edge drag, in points from the left edge, and how far (share of the width) it must go.
    static constexpr double kEdgeWidth = 20;
    static constexpr double kPopThreshold = 1.0 / 3;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what a controller in the stack presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    // A controller already in the stack is not pushed again.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // nullptr when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& target,
                                                                     bool animated);
    // True while an animated push or pop has not finished.
    bool isTransitioning() const { return static_cast<bool>(pendingFinish_); }

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The edge-drag recogniser (enable or disable it); a disabled one never pops.
    std::shared_ptr<GestureRecognizer> interactivePopGestureRecognizer() const { return popGesture_; }

    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void containerViewDidLoad() override;

private:
    friend class TabBarController;
    class ContainerView;
    void adopt(const std::shared_ptr<ViewController>& controller);
    // Links the controllers given before this one was owned (the constructor's root) to it.
    void ensureAdopted();
    void release(const std::shared_ptr<ViewController>& controller);
    // Brings the displayed controller in line with the top of the stack.
    void transitionToTop(bool animated);
    void finishPendingTransition();
    void layoutContent();
    void updateBar();
    void handlePopGesture(GestureRecognizer& recognizer);
    bool popGestureMayBegin() const;
    void notifyTabBarController();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<ViewController> displayed_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool barActionSet_ = false;
    std::function<void()> pendingFinish_;
    std::weak_ptr<ViewController> pendingFrom_;
    std::shared_ptr<platform::Timer> pendingTimer_;
    std::shared_ptr<GestureRecognizer> popGesture_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    int transitionDepth_ = 0;
};

}  // namespace platform::ui
