// View: the tree of views (adding, removing, ordering and finding subviews).
#include "platform/ui/views/View.h"

#include <algorithm>

namespace platform::ui {

namespace {

// Depth-first, so this view's animations are interrupted before any of its subviews'.
void stopAnimationsInTree(View& view) {
    view.removeAllAnimations();
    for (const auto& subview : view.subviews()) stopAnimationsInTree(*subview);
}

}  // namespace

// weak_from_this().lock() yields nullptr when no shared_ptr owns the view.
std::shared_ptr<View> View::sharedFromThis() { return std::static_pointer_cast<View>(weak_from_this().lock()); }

std::shared_ptr<const View> View::sharedFromThis() const {
    return std::static_pointer_cast<const View>(weak_from_this().lock());
}

bool View::isShownInWindow() const {
    const View* v = this;
    for (; v->superviewPointer() != nullptr; v = v->superviewPointer())
        if (v->isHidden() || v->alpha() <= 0.01) return false;
    return window() != nullptr && !v->isHidden();
}

std::shared_ptr<View> View::superview() const { return superview_ != nullptr ? superview_->sharedFromThis() : nullptr; }

// The root of the tree decides. A tree whose root's asWindow gives nullptr has no window.
std::shared_ptr<Window> View::window() const {
    auto* root = const_cast<View*>(this);
    while (root->superview_ != nullptr) root = root->superview_;
    return root->asWindow();
}

// A view counts as its own descendant, which is how insertSubview refuses itself and its ancestors
// and so never forms a cycle.
bool View::isDescendantOfView(const View* view) const {
    if (view == nullptr) return false;
    for (const View* v = this; v != nullptr; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

void View::setSuperviewInternal(View* superview) {
    superview_ = superview;
    setNeedsDisplayOfPlace();
}

// Iterates a copy, so a didMoveToWindow that adds or removes subviews cannot disturb the loop.
// Parents are told before their children.
void View::notifyMovedToWindow() {
    didMoveToWindow();
    const auto subviews = subviews_;
    for (const auto& subview : subviews) subview->notifyMovedToWindow();
}

// Null, self and ancestors are ignored, and the index is clamped to the end. A view already here
// is only reordered, with no move callbacks. A view from elsewhere runs, in this order:
// willMoveToSuperview, the old superview's willRemoveSubview, removal there, insertion here,
// didAddSubview, didMoveToSuperview, notifyMovedToWindow.
void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        if (it != subviews_.end()) {
            subviews_.erase(it);
            // The clamp uses the shortened list: moving A of [A,B,C] to index 3 gives [B,C,A].
            subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
        }
        setNeedsLayout();
        return;
    }
    view->willMoveToSuperview(this);
    if (View* old = view->superview_) {
        // Leaving another tree: the first responder inside goes with it.
        old->willRemoveSubview(*view);
        auto it = std::find(old->subviews_.begin(), old->subviews_.end(), view);
        if (it != old->subviews_.end()) old->subviews_.erase(it);
        old->setNeedsLayout();
    }
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    view->setSuperviewInternal(this);
    didAddSubview(*view);
    view->didMoveToSuperview();
    view->notifyMovedToWindow();
    // Pending layout inside the added subtree must be flagged on this view's ancestors, or their
    // layout passes would not descend to it.
    if (view->subtreeNeedsLayout_) markAncestorsForLayout();
    setNeedsLayout();
}

void View::addSubview(std::shared_ptr<View> view) {
    const std::size_t end = subviews_.size();
    insertSubview(std::move(view), end);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) {
        addSubview(std::move(view));
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    // A view already here and in front of the sibling shifts the index once taken out.
    if (view && view->superview_ == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (own < it) --index;
    }
    insertSubview(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) {
        addSubview(std::move(view));
        return;
    }
    // One past the sibling. For [V,A,S] with V above S: index 3, minus one for V gives 2, and
    // after V is taken out [A,S] becomes [A,S,V].
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    if (view && view->superview_ == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (own < it) --index;
    }
    insertSubview(std::move(view), index);
}

void View::removeFromSuperview() {
    View* old = superview_;
    if (old == nullptr) return;
    // keep and holder hold strong references, so the view outlives its erasure from subviews_
    // until this method returns.
    const auto keep = sharedFromThis();
    // A first responder leaving its window stops being first responder.
    endEditing(true);
    willMoveToSuperview(nullptr);
    old->willRemoveSubview(*this);
    auto it = std::find_if(old->subviews_.begin(), old->subviews_.end(),
                           [this](const std::shared_ptr<View>& v) { return v.get() == this; });
    std::shared_ptr<View> holder;
    if (it != old->subviews_.end()) {
        holder = *it;
        old->subviews_.erase(it);
    }
    // Marked while still in the tree: where it was must be drawn again.
    setNeedsDisplayOfPlace();
    superview_ = nullptr;
    old->setNeedsLayout();
    // As on the phone, what the view and its subviews were animating stops with it: completions say not finished.
    stopAnimationsInTree(*this);
    // Both run with superview_ already null, so window() gives nullptr throughout the departed
    // subtree.
    didMoveToSuperview();
    notifyMovedToWindow();
}

// Moves the view to the end of subviews_: [A,B,C] with A gives [B,C,A]. Only redisplay is
// requested, not layout.
void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(it, it + 1, subviews_.end());
    setNeedsDisplayOfPlace();
}

// Moves the view to the start: [A,B,C] with C gives [C,A,B].
void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(subviews_.begin(), it, it + 1);
    setNeedsDisplayOfPlace();
}

// An out-of-range index does nothing, and equal indices leave the order unchanged.
void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size()) return;
    std::swap(subviews_[index1], subviews_[index2]);
    setNeedsDisplayOfPlace();
}

// Pre-order search: this view first, then each subview's subtree in order, so the first match
// found wins.
std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
    if (tag_ == tag) return sharedFromThis();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// Same pre-order search as viewWithTag, matching the identifier exactly.
std::shared_ptr<View> View::viewWithAccessibilityIdentifier(const std::string& identifier) {
    if (accessibilityIdentifier_ == identifier) return sharedFromThis();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithAccessibilityIdentifier(identifier)) return found;
    }
    return nullptr;
}

}  // namespace platform::ui
