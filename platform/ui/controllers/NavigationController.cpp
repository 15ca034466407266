/*
 * Keeps a stack of child controllers and shows the top one's view in a container beneath a shared
 * NavigationBar. Each stack change first completes any pending animated transition, adopts the new
 * children and then calls transitionToTop. transitionToTop swaps the displayed view, drives the
 * appearance callbacks and the delegate, and finishes either at once or on a timer when it is
 * animated on screen. Controllers leaving the stack lose this parent, but later when they are the
 * outgoing side of a deferred transition. An edge pan and the bar's back button both pop.
 */
#include "platform/ui/controllers/NavigationController.h"

#include "platform/foundation/Application.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/TabBarController.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// The navigation controller's root view: lays out the displayed controller's view and the bar.
class NavigationController::ContainerView : public View {
public:
    explicit ContainerView(const Rect& frame) : View(frame) {}
    // Weak so the container, owned by the controller as its view, does not keep the controller
    // alive.
    std::weak_ptr<NavigationController> owner;
    void layoutSubviews() override {
        if (auto nav = owner.lock()) nav->layoutContent();
    }
};

namespace {

// A drag that starts at the left edge of the screen and goes mostly to the right.
class EdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;
    std::function<bool()> mayBegin;

    void touchesBegan(const TouchSet& touches, const Event& event) override {
        PanGestureRecognizer::touchesBegan(touches, event);
        // Window coordinates: a touch that begins more than kEdgeWidth from the left edge fails
        // the gesture at once.
        if (!touches.empty() && touches.front()->windowLocation().x > NavigationController::kEdgeWidth)
            setState(GestureRecognizerState::Failed);
    }

protected:
    bool shouldBegin(Point d) override {
        // The drag must go right and be at least as horizontal as vertical: (10, -12) fails, while
        // (10, 8) begins if mayBegin allows.
        return d.x > 0 && std::fabs(d.y) <= std::fabs(d.x) && (!mayBegin || mayBegin());
    }
};

}  // namespace

NavigationController::NavigationController() {
    // Wired up in containerViewDidLoad, because a weak reference to this controller is not
    // available in the constructor.
    auto gesture = std::make_shared<EdgePanGestureRecognizer>();
    popGesture_ = gesture;
}

NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController)
    : NavigationController() {
    // Not adopted here for the same reason; ensureAdopted sets the parent once the controller is
    // shared-owned.
    if (rootViewController) stack_.push_back(std::move(rootViewController));
}

NavigationController::~NavigationController() {
    if (pendingTimer_) pendingTimer_->invalidate();
}

void NavigationController::adopt(const std::shared_ptr<ViewController>& controller) {
    // Detaches the controller from any former parent before taking it over.
    controller->removeFromParentViewController();
    controller->setParent(sharedFromThis());
}

void NavigationController::ensureAdopted() {
    if (weak_from_this().expired()) return;
    // Loops over a copy, so changes made to stack_ during adoption cannot invalidate the
    // iteration.
    for (auto& c : std::vector<std::shared_ptr<ViewController>>(stack_))
        if (c->parentViewController().get() != this) adopt(c);
}

void NavigationController::release(const std::shared_ptr<ViewController>& controller) {
    // Leaves alone a controller that another parent has already taken.
    if (controller->parentViewController().get() == this) controller->clearParent();
}

void NavigationController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    container->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    container->owner = std::static_pointer_cast<NavigationController>(weak_from_this().lock());
    setView(container);
}

void NavigationController::containerViewDidLoad() {
    ensureAdopted();
    auto v = view();
    // Creates the bar and sets its back action before it is added.
    navigationBar();
    v->addSubview(bar_);
    bar_->setHidden(barHidden_);
    auto gesture = std::static_pointer_cast<EdgePanGestureRecognizer>(popGesture_);
    std::weak_ptr<NavigationController> weakSelf = std::static_pointer_cast<NavigationController>(weak_from_this().lock());
    gesture->mayBegin = [weakSelf] {
        auto self = weakSelf.lock();
        return self && self->popGestureMayBegin();
    };
    gesture->addAction([weakSelf](GestureRecognizer& r) {
        if (auto self = weakSelf.lock()) self->handlePopGesture(r);
    });
    v->addGestureRecognizer(popGesture_);
    // Shows the root, or whatever was pushed before the view loaded, without animation.
    transitionToTop(false);
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!bar_) bar_ = std::make_shared<NavigationBar>();
    // The back action is set once, and only after this controller is shared-owned; until then each
    // call retries.
    if (!barActionSet_) {
        if (auto self = std::static_pointer_cast<NavigationController>(weak_from_this().lock())) {
            barActionSet_ = true;
            std::weak_ptr<NavigationController> weakSelf = self;
            bar_->setBackAction([weakSelf] {
                if (auto strong = weakSelf.lock()) strong->popViewController(true);
            });
        }
    }
    return bar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    barHidden_ = hidden;
    if (bar_) bar_->setHidden(hidden);
    if (isViewLoaded()) view()->setNeedsLayout();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    auto shown = top;
    while (auto p = shown->presentedViewController()) shown = p;
    return shown;
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    if (!controller || controller.get() == this) return;
    // Null, this controller itself and a controller already in the stack are ignored.
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    // Keeps this controller alive through callbacks that may drop the last outside reference.
    auto keepAlive = weak_from_this().lock();
    ensureAdopted();
    // A transition still animating completes first, so its outgoing controller is released and its
    // view removed before the stack changes.
    finishPendingTransition();
    stack_.push_back(controller);
    if (keepAlive) adopt(controller);
    transitionToTop(animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root is never popped; nullptr then.
    if (stack_.size() <= 1) return nullptr;
    auto keepAlive = weak_from_this().lock();
    finishPendingTransition();
    auto popped = stack_.back();
    stack_.pop_back();
    transitionToTop(animated);
    // The outgoing controller of a deferred transition is released by that transition's finish
    // instead, after its disappearance callbacks.
    if (popped != pendingFrom_.lock()) release(popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& target, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), target);
    // Nothing is popped when the target is not in the stack or is already on top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto keepAlive = weak_from_this().lock();
    finishPendingTransition();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    transitionToTop(animated);
    for (auto& c : popped)
        if (c != pendingFrom_.lock()) release(c);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    auto keepAlive = weak_from_this().lock();
    finishPendingTransition();
    // Null entries are dropped, and controllers kept from the old stack are not released.
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto old = stack_;
    stack_ = std::move(controllers);
    if (keepAlive)
        for (auto& c : stack_) adopt(c);
    transitionToTop(animated);
    for (auto& c : old)
        if (c != pendingFrom_.lock() && std::find(stack_.begin(), stack_.end(), c) == stack_.end()) release(c);
}

void NavigationController::transitionToTop(bool animated) {
    if (!isViewLoaded()) return;
    auto keepAlive = weak_from_this().lock();
    auto to = topViewController();
    if (to) {
        ++transitionDepth_;
        // transitionDepth_ counts the nesting here; when the top changed during the load, the
        // inner transition has already shown the new top.
        to->view();  // its viewDidLoad may push or pop; that inner change then does the whole transition
        --transitionDepth_;
        if (topViewController() != to) return;
    }
    auto from = displayed_;
    if (from == to) {
        // Same controller: only the bar may need new titles.
        updateBar();
        return;
    }
    const auto state = appearanceState();
    // Appearance callbacks run only while this controller is appearing or has appeared. While it
    // is itself appearing, the incoming child ends with this controller's own end, which reaches
    // it through childrenForAppearance.
    const bool onScreen = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    // While this controller is itself appearing, the children finish with it.
    const bool finishWithParent = state == AppearanceState::Appearing;
    if (auto d = delegate_.lock(); d && to) d->willShowViewController(*this, *to, animated);
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    displayed_ = to;
    auto container = view();
    if (to) {
        auto toView = to->view();
        toView->setFrame(container->bounds());
        toView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        // Inserted under the bar so the bar stays on top.
        if (bar_ && bar_->superview() == container)
            container->insertSubviewBelow(toView, bar_);
        else
            container->addSubview(toView);
    }
    updateBar();
    notifyTabBarController();
    container->setNeedsLayout();

    std::weak_ptr<NavigationController> weakSelf = std::static_pointer_cast<NavigationController>(keepAlive);
    auto finish = [weakSelf, from, to, onScreen, finishWithParent, animated] {
        auto self = weakSelf.lock();
        // The outgoing view is removed only if it is still in this container and not displayed
        // again, as it would be after a push and a quick pop back to it.
        if (from && from != (self ? self->displayed_ : nullptr)) {
            if (auto v = from->isViewLoaded() ? from->view() : nullptr;
                v && self && v->superview() == (self->isViewLoaded() ? self->view() : nullptr))
                v->removeFromSuperview();
            // A controller that left the stack has no navigation controller by its viewDidDisappear.
            if (self && std::find(self->stack_.begin(), self->stack_.end(), from) == self->stack_.end())
                self->release(from);
        }
        if (onScreen && !finishWithParent) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        } else if (onScreen && from) {
            from->endAppearanceTransition();
        }
        if (self && to)
            if (auto d = self->delegate_.lock()) d->didShowViewController(*self, *to, animated);
    };
    // Deferred only when animated and on screen; finishPendingTransition runs it after
    // kTransitionDuration, or sooner when the next stack change arrives.
    if (animated && onScreen && !finishWithParent) {
        pendingFinish_ = std::move(finish);
        pendingFrom_ = from;
        pendingTimer_ = RunLoop::main().after(kTransitionDuration, [weakSelf] {
            if (auto self = weakSelf.lock()) self->finishPendingTransition();
        });
    } else {
        finish();
    }
}

void NavigationController::finishPendingTransition() {
    if (!pendingFinish_) return;
    // The state is cleared before finish runs, so a stack change made from inside it sees no
    // pending transition.
    auto finish = std::move(pendingFinish_);
    pendingFinish_ = nullptr;
    pendingFrom_.reset();
    if (pendingTimer_) pendingTimer_->invalidate();
    pendingTimer_.reset();
    finish();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    if (displayed_) return {displayed_};
    return {};
}

void NavigationController::layoutContent() {
    if (!isViewLoaded()) return;
    auto container = view();
    const Rect b = container->bounds();
    if (displayed_ && displayed_->isViewLoaded()) {
        auto v = displayed_->view();
        if (v->superview() == container) v->setFrame(b);
    }
    if (bar_) {
        // The bar sits under the status strip, or at the top when the status bar is hidden, and is
        // kept in front of the displayed view.
        const double top = Application::shared().isStatusBarHidden() ? 0 : NavigationBar::kStatusStripHeight;
        bar_->setFrame(Rect(0, top, b.width(), NavigationBar::kHeight));
        container->bringSubviewToFront(bar_);
    }
}

void NavigationController::updateBar() {
    if (!bar_) return;
    auto top = topViewController();
    if (!top) {
        bar_->showItem(nullptr, std::nullopt, std::nullopt);
        return;
    }
    std::optional<std::string> backTitle;
    // The back title comes from the controller below: its back item's title, else its title if not
    // empty, else the fixed default, so a controller titled "" below also gets the default.
    if (stack_.size() >= 2) {
        auto& below = stack_[stack_.size() - 2];
        auto item = below->navigationItem();
        if (item->backBarButtonItem() && item->backBarButtonItem()->title())
            backTitle = *item->backBarButtonItem()->title();
        else if (below->title() && !below->title()->empty())
            backTitle = *below->title();
        else
            backTitle = "返回";
    }
    auto item = top->navigationItem();
    std::weak_ptr<NavigationController> weakSelf = std::static_pointer_cast<NavigationController>(weak_from_this().lock());
    // Registered again on each update, so later changes to the top item refresh the bar.
    item->setChangeHandler([weakSelf] {
        if (auto self = weakSelf.lock()) self->updateBar();
    });
    bar_->showItem(item, top->title(), backTitle);
}

void NavigationController::notifyTabBarController() {
    // Only the nearest tab bar controller among the ancestors is told.
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) {
            tabs->bottomBarVisibilityChanged();
            return;
        }
}

bool NavigationController::popGestureMayBegin() const {
    // No pop gesture while it is disabled, with a single controller, or during an animated
    // transition; the delegate can also refuse.
    if (!popGesture_->isEnabled() || stack_.size() < 2 || pendingFinish_) return false;
    if (auto d = delegate_.lock())
        if (!d->shouldBeginInteractivePop(const_cast<NavigationController&>(*this))) return false;
    return true;
}

void NavigationController::handlePopGesture(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureRecognizerState::Ended) return;
    auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
    const double width = isViewLoaded() ? view()->bounds().width() : Screen::main().bounds().width();
    const Point t = pan.translationInView(nullptr);
    const Point v = pan.velocityInView(nullptr);
    // Acts only when the drag ends: it pops when the drag covered kPopThreshold of the width or
    // its rightward velocity was above 500, so a short quick flick also pops.
    if (t.x >= width * kPopThreshold || v.x > 500) popViewController(true);
}

}  // namespace platform::ui
