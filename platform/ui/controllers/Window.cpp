/*
 * Keeps a root view controller's view filling the window, with presented views above it and alert
 * views above those. Showing, hiding and swapping the root are passed on to the controllers as
 * appearance transitions. setRootViewController and setVisible both call installRootView, which
 * fits the root view to the bounds and puts it at the bottom of the subview list. layoutSubviews
 * then keeps every tracked view at the window's bounds. Presented and alert views are held weakly
 * and dropped once they are gone or have another superview. Key status lives in Application, so
 * makeKeyWindow and registration take effect only for a window owned by a shared_ptr.
 */
#include "platform/ui/controllers/Window.h"

#include "platform/foundation/Application.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/ViewController.h"

#include <algorithm>

namespace platform::ui {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == root_) return;
    // Keeps the window alive through the controller callbacks below; it is null when no shared_ptr
    // owns the window.
    auto keepAlive = weak_from_this().lock();
    auto old = root_;
    // root_ is set before the new view loads, so a viewDidLoad that sets another root shows up
    // below as root_ != controller.
    root_ = controller;
    const bool showing = visible_ && !isHidden();
    if (controller) controller->view();  // loads (and may change the root again from viewDidLoad)
    // A nested setRootViewController has already finished the swap, and going on would install a
    // view that is no longer the root.
    if (root_ != controller) return;
    if (showing) {
        if (old) old->beginAppearanceTransition(false, false);
        if (controller) controller->beginAppearanceTransition(true, false);
    }
    // The old view is taken out only while it is still a subview of this window; a view moved
    // elsewhere is left alone.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) old->view()->removeFromSuperview();
    installRootView();
    if (showing) {
        // Transitions end in the same old-then-new order they began, around the exchange of views.
        if (old) old->endAppearanceTransition();
        if (controller) controller->endAppearanceTransition();
    }
}

void Window::installRootView() {
    if (!root_) return;
    auto v = root_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Index 0 keeps the root view under presented and alert views; a view that is already a
    // subview here is not moved.
    if (v->superview().get() != this) insertSubview(v, 0);
    setNeedsLayout();
}

void Window::makeKeyAndVisible() {
    // Key status is set first, so the root's appearance callbacks in setVisible already see this
    // window as key.
    makeKeyWindow();
    setVisible(true);
}

void Window::setVisible(bool visible) {
    auto keepAlive = weak_from_this().lock();
    // Setting the current value returns here, so the appearance callbacks run once for each real
    // change.
    if (visible == visible_) return;
    visible_ = visible;
    setHidden(!visible);
    // Registration with Application happens on every change, hiding included, but only when a
    // shared_ptr owns the window.
    if (keepAlive) Application::shared().addWindow(keepAlive);
    if (!root_) return;
    if (visible) {
        // Installing again refits the root view to the current bounds before it appears; begin and
        // end run back to back.
        installRootView();
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    } else {
        root_->beginAppearanceTransition(false, false);
        root_->endAppearanceTransition();
    }
}

void Window::makeKeyWindow() {
    if (auto self = weak_from_this().lock()) Application::shared().setKeyWindow(self);
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

std::shared_ptr<Window> Window::keyWindow() {
    return std::dynamic_pointer_cast<Window>(Application::shared().keyWindow());
}

void Window::addPresentedView(const std::shared_ptr<View>& view) {
    if (!view) return;
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(view);
    // Held weakly, so the window never keeps a presented view alive; layoutSubviews drops entries
    // whose view is gone or has left.
    presentedViews_.push_back(view);
}

void Window::addAlertView(const std::shared_ptr<View>& view) {
    if (!view) return;
    view->setZPosition(kLevelAlert);
    addSubview(view);
    alertViews_.push_back(view);
    view->setFrame(bounds());
}

std::vector<std::shared_ptr<View>> Window::alertViews() const {
    std::vector<std::shared_ptr<View>> out;
    // Returns only the alerts that are still alive and still subviews here, in the order they were
    // added.
    for (auto& weak : alertViews_)
        if (auto v = weak.lock(); v && v->superview().get() == this) out.push_back(v);
    return out;
}

void Window::didAddSubview(View& subview) {
    bool isAlert = false;
    // Linear scan; adding a tracked alert does not trigger a reorder, while adding any other
    // subview does.
    for (auto& weak : alertViews_)
        if (weak.lock().get() == &subview) isAlert = true;
    if (!isAlert) keepAlertsOnTop();
}

void Window::keepAlertsOnTop() {
    // reordering_ blocks a nested call while the alerts are being moved below.
    if (reordering_) return;
    reordering_ = true;
    // Stale entries (view gone or moved out) are dropped first, so the list does not grow.
    alertViews_.erase(std::remove_if(alertViews_.begin(), alertViews_.end(),
                                     [this](const std::weak_ptr<View>& w) {
                                         auto v = w.lock();
                                         return !v || v->superview().get() != this;
                                     }),
                      alertViews_.end());
    // Alerts are brought forward in the order they were added, so the most recently added one ends
    // up topmost.
    for (auto& v : alertViews()) bringSubviewToFront(v);
    reordering_ = false;
}

void Window::layoutSubviews() {
    const Rect b = bounds();
    // isViewLoaded keeps layout from forcing a controller's view to load; a root view moved
    // elsewhere is not resized.
    if (root_ && root_->isViewLoaded()) {
        auto v = root_->view();
        if (v->superview().get() == this) v->setFrame(b);
    }
    // Presented views are pruned as in keepAlertsOnTop, then every remaining presented view and
    // alert is stretched to the bounds.
    presentedViews_.erase(std::remove_if(presentedViews_.begin(), presentedViews_.end(),
                                         [this](const std::weak_ptr<View>& w) {
                                             auto v = w.lock();
                                             return !v || v->superview().get() != this;
                                         }),
                          presentedViews_.end());
    for (auto& w : presentedViews_)
        if (auto v = w.lock()) v->setFrame(b);
    for (auto& v : alertViews()) v->setFrame(b);
}

}  // namespace platform::ui
