#pragma once
// A screen with the app's custom navigation bar at its top: the bar (red, 65 points high, a back button when the
// screen is not the root of its stack), a back action that pops, the swipe-back setting, and a flag telling
// whether the screen may refresh on its next appearance.

#include "common/BaseViewController.h"
#include "common/NavigatonBarView.h"
#include "platform/ui/views/LayoutConstraint.h"

#include <memory>

class NavigationBarController : public BaseViewController, public NavigatonBarViewDelegate {
    PLATFORM_CLASS(NavigationBarController, BaseViewController)
public:
    NavigationBarController() = default;
    ~NavigationBarController() override;

    void viewDidLoad() override;
    // Constrains `view` (already a subview of the screen's view) to fill the screen below the bar; with
    // `isShowBottom` its bottom stays clear of a 49-point tab bar. Without a bar nothing is constrained.
    void nearByNavigationBarView(const std::shared_ptr<platform::ui::View>& view, bool isShowBottom);
    // Where the screen's content starts, for a constraint: the bar's bottom (the view's top without a bar).
    platform::ui::ViewAttribute navigationBarBottom();
    // Constrains `view` (already a subview of the screen's view) to the screen's width, from `topOffset` below
    // navigationBarBottom() down to `bottomOffset` from the screen's bottom (negative: above it).
    void pinUnderNavigationBar(const std::shared_ptr<platform::ui::View>& view, double topOffset = 0,
                               double bottomOffset = 0);
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The bar's calls: back pops the navigation stack, animated; the right button does nothing.
    bool respondsToLeftButtonClick() const override { return true; }
    bool respondsToRightButtonClick() const override { return true; }
    void leftButtonClick() override;
    void rightButtonClick() override;

    void viewDidDisappear(bool animated) override;

    const std::shared_ptr<NavigatonBarView>& navigationBarView() const { return navigationBarView_; }
    void setNavigationBarView(std::shared_ptr<NavigatonBarView> bar) { navigationBarView_ = std::move(bar); }
    // True turns the navigation controller's swipe-back gesture off while this screen shows.
    bool closeInteractiveGesture() const { return closeInteractiveGesture_; }
    void setCloseInteractiveGesture(bool close) { closeInteractiveGesture_ = close; }
    bool isCanRefresh() const { return isCanRefresh_; }
    void setIsCanRefresh(bool canRefresh) { isCanRefresh_ = canRefresh; }

protected:
    // This screen as the bar's delegate (held weakly by the bar).
    std::weak_ptr<NavigatonBarViewDelegate> weakDelegate();

private:
    // Whether `controller` is of this screen's class or one derived from it.
    bool isOfThisClass(const platform::ui::ViewController* controller) const;

    std::shared_ptr<NavigatonBarView> navigationBarView_;
    bool closeInteractiveGesture_ = false;
    bool isCanRefresh_ = false;
};
