/*
 * Runs the tabs. It holds the child list and the selected index, keeps the tab bar's items and
 * selection in step with them, and swaps the selected child's view into a container whose layout
 * calls back into layoutContent. Code selection and the bar's tap handler both end in
 * setSelectedIndex, which calls show once the view is loaded; show sends appearance callbacks only
 * while this controller is on screen. Children and the bar's handler are linked only after the
 * controller is owned by a shared_ptr, so ensureAdopted is repeated from tabBar,
 * setViewControllers and containerViewDidLoad. layoutContent also reads the selected navigation
 * stack to decide whether the bar is hidden.
 */
#include "platform/ui/controllers/TabBarController.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"

#include <algorithm>

namespace platform::ui {

class TabBarController::ContainerView : public View {
public:
    explicit ContainerView(const Rect& frame) : View(frame) {}
    std::weak_ptr<TabBarController> owner;
    void layoutSubviews() override {
        // The owner is held weakly, so a layout pass after the controller is gone does nothing.
        if (auto tabs = owner.lock()) tabs->layoutContent();
    }
};

TabBarController::TabBarController() = default;

std::shared_ptr<TabBar> TabBarController::tabBar() {
    if (!tabBar_) tabBar_ = std::make_shared<TabBar>();
    ensureAdopted();
    return tabBar_;
}

void TabBarController::ensureAdopted() {
    auto self = std::static_pointer_cast<TabBarController>(weak_from_this().lock());
    // Not yet owned, for example when called from a subclass constructor: nothing is linked now,
    // and a later call completes the links.
    if (!self) return;
    if (tabBar_ && !barHandlerSet_) {
        barHandlerSet_ = true;
        std::weak_ptr<TabBarController> weakSelf = self;
        // Captures a weak pointer, so the bar's handler never extends the controller's lifetime.
        tabBar_->setSelectHandler([weakSelf](std::size_t index) {
            if (auto strong = weakSelf.lock()) strong->selectTabAsUser(index);
        });
    }
    for (auto& c : controllers_) {
        // A child is first detached from any other parent before it is linked here.
        if (c->parentViewController() != self) {
            c->removeFromParentViewController();
            c->setParent(self);
        }
        // Navigation children link their own stacks as well, since those may have been built
        // before this controller was owned.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) nav->ensureAdopted();
    }
}

void TabBarController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    container->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->owner = std::static_pointer_cast<TabBarController>(weak_from_this().lock());
    setView(container);
}

void TabBarController::containerViewDidLoad() {
    ensureAdopted();
    auto bar = tabBar();
    auto v = view();
    v->addSubview(bar);
    // A selection made before the view loaded is put on screen now.
    if (selectedIndex_ != kNoSelection) show(selectedIndex_);
    v->setNeedsLayout();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    // Old children missing from the new list are unlinked, but only if they are still parented
    // here.
    for (auto& old : controllers_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end() &&
            old->parentViewController().get() == this)
            old->clearParent();
    controllers_ = std::move(controllers);
    ensureAdopted();
    updateTabBarItems();
    // Defaults to the first tab, but keeps the currently displayed controller's tab if it is still
    // in the list. Example: B displayed and new list [C, B] gives index 1.
    std::size_t index = controllers_.empty() ? kNoSelection : 0;
    if (displayed_) {
        auto it = std::find(controllers_.begin(), controllers_.end(), displayed_);
        if (it != controllers_.end()) index = static_cast<std::size_t>(it - controllers_.begin());
    }
    selectedIndex_ = kNoSelection;
    if (index != kNoSelection) {
        selectedIndex_ = index;
        tabBar()->setSelectedItem(controllers_[index]->tabBarItem());
    }
    // With an empty list, selectedIndex_ stays kNoSelection, and show removes the displayed view.
    if (isViewLoaded()) show(selectedIndex_);
}

void TabBarController::updateTabBarItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : controllers_) items.push_back(c->tabBarItem());
    auto bar = tabBar();
    bar->setItems(std::move(items));
    if (auto selected = selectedViewController()) bar->setSelectedItem(selected->tabBarItem());
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // kNoSelection is the largest size_t, so it always fails this check and yields nullptr.
    return selectedIndex_ < controllers_.size() ? controllers_[selectedIndex_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= controllers_.size()) return;
    selectedIndex_ = index;
    tabBar()->setSelectedItem(controllers_[index]->tabBarItem());
    if (isViewLoaded()) show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    if (it != controllers_.end()) setSelectedIndex(static_cast<std::size_t>(it - controllers_.begin()));
}

void TabBarController::selectTabAsUser(std::size_t index) {
    if (index >= controllers_.size()) return;
    // Keeps this controller alive while the delegate calls run, in case one of them drops the last
    // owner.
    auto keepAlive = weak_from_this().lock();
    auto target = controllers_[index];
    if (auto d = delegate_.lock())
        if (!d->shouldSelectViewController(*this, *target)) return;
    setSelectedIndex(index);
    if (auto d = delegate_.lock()) d->didSelectViewController(*this, *target);
}

void TabBarController::show(std::size_t index) {
    auto keepAlive = weak_from_this().lock();
    auto to = index < controllers_.size() ? controllers_[index] : nullptr;
    auto from = displayed_;
    // Same controller: only a relayout, with no appearance callbacks.
    if (from == to) {
        layoutContent();
        return;
    }
    const auto state = appearanceState();
    const bool onScreen = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    // While this controller is still appearing, the incoming child's transition is begun but not
    // ended here.
    const bool finishWithParent = state == AppearanceState::Appearing;
    // Loads the incoming view before its will-appear callback runs.
    if (to) to->view();
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, false);
        if (to) to->beginAppearanceTransition(true, false);
    }
    displayed_ = to;
    auto container = view();
    if (to) {
        auto v = to->view();
        v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        // Inserted below the bar so the bar stays in front.
        container->insertSubviewBelow(v, tabBar());
    }
    // The old view is removed only if it is still in this container.
    if (from && from->isViewLoaded() && from->view()->superview() == container) from->view()->removeFromSuperview();
    layoutContent();
    if (onScreen) {
        if (from) from->endAppearanceTransition();
        if (to && !finishWithParent) to->endAppearanceTransition();
    }
}

bool TabBarController::isTabBarHiddenForTopController() const {
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    // Starts at 1, so the root never hides the bar. Example: the stack [root, list, detail] where
    // detail hides the bottom bar gives true.
    for (std::size_t i = 1; i < stack.size(); ++i)
        if (stack[i]->hidesBottomBarWhenPushed()) return true;
    return false;
}

void TabBarController::bottomBarVisibilityChanged() {
    // Before the view loads there is nothing to lay out; containerViewDidLoad lays out later.
    if (isViewLoaded()) layoutContent();
}

void TabBarController::layoutContent() {
    if (!isViewLoaded()) return;
    auto container = view();
    const Rect b = container->bounds();
    auto bar = tabBar();
    const bool hidden = isTabBarHiddenForTopController();
    bar->setHidden(hidden);
    // Pinned to the bottom: in an 812-point-high container, the bar's y is 763, and an opaque bar
    // leaves the child 763 points of height.
    bar->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    container->bringSubviewToFront(bar);
    if (displayed_ && displayed_->isViewLoaded()) {
        auto v = displayed_->view();
        // A translucent bar (the default) is drawn over the child, whose view spans the screen; only an opaque
        // one stops the child at its top edge.
        const bool spans = hidden || bar->isTranslucent();
        if (v->superview() == container)
            v->setFrame(Rect(0, 0, b.width(), spans ? b.height() : b.height() - TabBar::kHeight));
    }
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    // Only the displayed child receives forwarded appearance callbacks.
    if (displayed_) return {displayed_};
    return {};
}

}  // namespace platform::ui
