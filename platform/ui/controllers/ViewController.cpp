/*
 * Drives a controller's lifecycle. view() builds the root view lazily through loadView, makes the
 * controller the view's owning responder, then runs viewDidLoad and containerViewDidLoad.
 * Appearance transitions move appearanceState_ through Appearing to Appeared or Disappearing to
 * Disappeared and pass on to childrenForAppearance. Containment keeps strong child lists and weak
 * parent links. Presentation keeps a strong presented_ link and a weak presenting_ link, and
 * covers the outermost ancestor. Did-callbacks and the completion run at once, or after
 * kTransitionDuration on the main run loop.
 */
#include "platform/ui/controllers/ViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/controllers/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {

// The default root view: tells its controller before and after each of its layout passes.
class ControllerRootView : public View {
public:
    using View::View;
    // The owner is looked up on every pass, so the view reports to whichever controller owns it
    // now; with no controller owner the pass runs without callbacks.
    void layoutSubviews() override {
        auto owner = std::dynamic_pointer_cast<ViewController>(owningResponder());
        if (owner) owner->viewWillLayoutSubviews();
        View::layoutSubviews();
        if (owner) owner->viewDidLayoutSubviews();
    }
};

}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // The view is shared and may live on, so its owner link to this controller is cleared.
    if (view_) view_->setOwningResponder({});
}

std::shared_ptr<View> ViewController::view() {
    // loadingView_ stops recursion: a view() call made from inside loadView returns the current,
    // possibly null, view instead of loading again.
    if (view_ || loadingView_) return view_;
    // When this controller is held by a shared_ptr, keepAlive holds it until the callbacks below
    // return, even if they drop every outside reference.
    auto keepAlive = weak_from_this().lock();
    loadingView_ = true;
    loadView();
    // A loadView override that sets no view gets a plain View sized to the main screen's bounds.
    if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
    view_->setOwningResponder(std::static_pointer_cast<Responder>(weak_from_this().lock()));
    loadingView_ = false;
    viewDidLoad();
    containerViewDidLoad();
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view_ == view) return;
    if (view_) view_->setOwningResponder({});
    view_ = std::move(view);
    if (view_) view_->setOwningResponder(std::static_pointer_cast<Responder>(weak_from_this().lock()));
}

void ViewController::loadView() {
    auto v = std::make_shared<ControllerRootView>(Screen::main().bounds());
    v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(std::move(v));
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto keepAlive = weak_from_this().lock();
    if (appearing) {
        // Repeating a direction returns before any callback, so viewWillAppear is not sent twice
        // and the children are not forwarded either.
        if (appearanceState_ == AppearanceState::Appeared || appearanceState_ == AppearanceState::Appearing) return;
        appearanceState_ = AppearanceState::Appearing;
        transitionAnimated_ = animated;
        // The view is loaded before viewWillAppear, so the callback can use it.
        view();
        viewWillAppear(animated);
    } else {
        if (appearanceState_ == AppearanceState::Disappeared || appearanceState_ == AppearanceState::Disappearing)
            return;
        appearanceState_ = AppearanceState::Disappearing;
        transitionAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children are forwarded after this controller's own callback, so a parent hears each
    // will-callback before its children do.
    for (auto& child : childrenForAppearance())
        if (child) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    auto keepAlive = weak_from_this().lock();
    if (appearanceState_ == AppearanceState::Appearing) {
        appearanceState_ = AppearanceState::Appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearanceState_ == AppearanceState::Disappearing) {
        appearanceState_ = AppearanceState::Disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        return;
    }
    for (auto& child : childrenForAppearance())
        if (child) child->endAppearanceTransition();
}

void ViewController::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    if (navigationItem_ && !navigationItem_->title()) navigationItem_->changed();
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>();
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
    // The items are refreshed only when the direct parent is a TabBarController.
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent_.lock())) tabs->updateTabBarItems();
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>();
    return navigationItem_;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    // Null and self are ignored, and adding a child to its current parent again does nothing. A
    // child of another controller is detached first, getting
    // didMoveToParentViewController(nullptr) before willMoveToParentViewController(this).
    if (!child || child.get() == this) return;
    if (child->parentViewController().get() == this) return;
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = std::static_pointer_cast<ViewController>(weak_from_this().lock());
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent's list may hold the last strong reference to this controller, so keepAlive holds
    // it through the erase and the callback.
    auto keepAlive = weak_from_this().lock();
    auto& list = parent->children_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }),
               list.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    // The search walks up the parent chain and, when that runs out, continues from the presenter
    // of the last controller reached. For example, a child in a presented stack finds the tab-bar
    // controller that contains the presenter. holder keeps each presenter alive while c points
    // into it.
    const ViewController* c = this;
    std::shared_ptr<ViewController> holder;
    while (c) {
        for (auto p = c->parent_.lock(); p; p = p->parent_.lock()) {
            if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
            holder = p;
            c = p.get();
        }
        holder = c->presenting_.lock();
        c = holder.get();
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::outermost(std::shared_ptr<ViewController> controller) {
    while (controller) {
        auto parent = controller->parent_.lock();
        if (!parent) break;
        controller = std::move(parent);
    }
    return controller;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    auto self = std::static_pointer_cast<ViewController>(weak_from_this().lock());
    // Nothing happens when this controller is not owned by a shared_ptr, already presents one, or
    // the target is itself or already presented elsewhere.
    if (!self || !controller || controller == self || presented_ || controller->presenting_.lock()) return;
    std::shared_ptr<Window> window = view_ ? view_->window() : nullptr;
    if (!window) window = Window::keyWindow();
    // The covered controller is the outermost ancestor; for example, a child inside a navigation
    // stack covers the whole container.
    auto covered = outermost(self);
    presented_ = controller;
    controller->presenting_ = self;
    auto presentedView = controller->view();
    // Appearance callbacks run only when the covered controller is appeared or appearing;
    // otherwise the view is added with no callbacks.
    const bool visible = covered->appearanceState_ == AppearanceState::Appeared ||
                         covered->appearanceState_ == AppearanceState::Appearing;
    if (visible) {
        covered->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }
    if (window) window->addPresentedView(presentedView);
    // The delayed step holds weak references, so a controller released during the animation gets
    // no did-callback, while the completion still runs.
    std::weak_ptr<ViewController> weakCovered = covered, weakPresented = controller;
    auto finish = [weakCovered, weakPresented, visible, completion = std::move(completion)] {
        if (visible) {
            if (auto c = weakCovered.lock()) c->endAppearanceTransition();
            if (auto p = weakPresented.lock()) p->endAppearanceTransition();
        }
        if (completion) completion();
    };
    if (animated)
        RunLoop::main().after(kTransitionDuration, std::move(finish));
    else
        finish();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto self = std::static_pointer_cast<ViewController>(weak_from_this().lock());
    if (!self) return;
    // The presenter is this controller when it presents something, otherwise the controller that
    // presents it.
    std::shared_ptr<ViewController> presenter = presented_ ? self : presenting_.lock();
    if (!presenter || !presenter->presented_) {
        // Not presented by anyone: the outermost controller may be the presented one.
        auto outer = outermost(self);
        // A child of a presented container passes the dismissal on to its outermost ancestor when
        // that ancestor is itself presented.
        if (outer != self && outer->presenting_.lock()) outer->dismissViewController(animated, std::move(completion));
        return;
    }
    std::vector<std::shared_ptr<ViewController>> chain;
    // chain lists every controller stacked above the presenter. For example, A presents B and B
    // presents C gives [B, C]: only C and outermost(A) get callbacks, while B's view is removed
    // silently.
    for (auto c = presenter->presented_; c; c = c->presented_) chain.push_back(c);
    auto top = chain.back();
    auto covered = outermost(presenter);
    const bool visible = top->appearanceState_ == AppearanceState::Appeared ||
                         top->appearanceState_ == AppearanceState::Appearing;
    if (visible) {
        top->beginAppearanceTransition(false, animated);
        covered->beginAppearanceTransition(true, animated);
    }
    // The presentation links go at once, so a new presentation can start from the completion.
    presenter->presented_.reset();
    for (auto& c : chain) {
        c->presenting_.reset();
        c->presented_.reset();
    }
    // The chain and covered controller are captured strongly, so their views stay reachable
    // through the delay even though the presentation links are already reset.
    auto finish = [chain, covered, visible, completion = std::move(completion)] {
        for (auto& c : chain)
            if (c->view_) c->view_->removeFromSuperview();
        if (visible) {
            chain.back()->endAppearanceTransition();
            covered->endAppearanceTransition();
        }
        if (completion) completion();
    };
    if (animated)
        RunLoop::main().after(kTransitionDuration, std::move(finish));
    else
        finish();
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (view_) {
        // A root view with no superview ends the chain here, even when the controller has a
        // parent.
        if (auto super = view_->superview()) return super;
    }
    return nullptr;
}

}  // namespace platform::ui
