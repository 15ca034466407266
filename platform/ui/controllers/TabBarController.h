#pragma once
// Tabs: a list of controllers, one selected and on screen, with the 49-point tab bar at the bottom. The selected
// child's view spans the screen and a translucent bar (the default) is drawn over it; an opaque bar stops the
// child's view at the bar. The first tab is selected when the controllers are set. A tab switch runs old.viewWillDisappear, new.viewWillAppear,
// old.viewDidDisappear, new.viewDidAppear, then tells the delegate. The tab bar hides while the selected
// navigation controller shows a controller (above its root) that hides the bottom bar when pushed.

#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/ViewController.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::ui {

class TabBarController;

// Every call is optional (defaults allow / do nothing).
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
    PLATFORM_CLASS(TabBarController, ViewController)
public:
    static constexpr std::size_t kNoSelection = static_cast<std::size_t>(-1);

    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::size_t selectedIndex() const { return selectedIndex_; }
    // Selects a tab in code (no delegate calls, as the platform does).
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<TabBar> tabBar();
    // Whether the bar is hidden now for the selected tab's pushed controllers.
    bool isTabBarHiddenForTopController() const;

    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }

    // As a tap on the tab at `index`: asks the delegate, switches, tells the delegate.
    void selectTabAsUser(std::size_t index);

    void loadView() override;
    // Rereads every tab's item (after a controller changed its tabBarItem).
    void updateTabBarItems();
    // Called by a navigation controller inside when its top changes.
    void bottomBarVisibilityChanged();

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void containerViewDidLoad() override;

private:
    class ContainerView;
    // Links the children (and the bar's tap handler) to this controller once it is owned; the controllers may
    // be set from a subclass's constructor.
    void ensureAdopted();
    void show(std::size_t index);
    void layoutContent();

    std::vector<std::shared_ptr<ViewController>> controllers_;
    std::size_t selectedIndex_ = kNoSelection;
    std::shared_ptr<ViewController> displayed_;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    bool barHandlerSet_ = false;
};

}  // namespace platform::ui
