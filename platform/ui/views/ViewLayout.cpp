// View: layout (autoresizing, the layout pass, sizing, constraints).
#include "platform/ui/views/View.h"

#include "platform/ui/views/ConstraintLayout.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/layout/Autoresizing.h"

#include <algorithm>

namespace platform::ui {

// ---- Autoresizing ----

void View::resizeSubviewsWithOldSize(Size oldSize) {
    // Iterates a copy, so subviews changed by the callbacks of setCenter and setBounds cannot
    // disturb the loop. Only subviews that translate their mask and have a non-empty mask move.
    const Size newSize = bounds_.size;
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        if (subview->translatesAutoresizingMask_ && subview->autoresizingMask_ != AutoresizingNone) {
            subview->applyAutoresizing(oldSize, newSize);
        }
    }
}

void View::applyAutoresizing(Size oldSuperSize, Size newSuperSize) {
    // The untransformed frame (centre and bounds size) is what resizes: a transformed view keeps its transform
    // and its bounds follow the superview as they would without it.
    const Size size = bounds_.size;
    const Rect f = autoresizedFrame({center_.x - size.width / 2, center_.y - size.height / 2, size.width, size.height},
                                    autoresizingMask_, oldSuperSize, newSuperSize);
    // The centre is set first. The bounds keep their origin, so scrolled content keeps its offset
    // while only the size changes.
    setCenter(f.center());
    setBounds({bounds_.origin, f.size});
}

// ---- Layout ----

void View::markAncestorsForLayout() {
    // Stops at the first ancestor already marked. This relies on the rule that a marked view's
    // ancestors are all marked, which setNeedsLayout keeps.
    for (View* v = superview_; v != nullptr && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::setNeedsLayout() {
    setNeedsDisplay();
    needsLayout_ = true;
    if (!subtreeNeedsLayout_) {
        subtreeNeedsLayout_ = true;
        markAncestorsForLayout();
    }
}

// The flags are cleared before the work, so a change made during this pass marks the tree again
// for another pass. layingOut_ stops children's size changes from re-marking this view. A subview
// moved elsewhere during the pass is skipped.
void View::layoutPass() {
    if (!subtreeNeedsLayout_) return;
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layingOut_ = true;
        constraintLayout_.apply(*this);
        layoutSubviews();
        layingOut_ = false;
    }
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        if (subview->superview_ == this) subview->layoutPass();
    }
}

// At most four passes run; keep holds the view alive meanwhile.
void View::layoutIfNeeded() {
    const auto keep = sharedFromThis();
    // A pass can leave views needing layout again (a view resizing a sibling or itself); a few more passes settle
    // it, and the bound keeps a view that always resizes itself from looping.
    for (int pass = 0; pass < 4 && subtreeNeedsLayout_; ++pass) layoutPass();
}

// By default the view fits its current size, so sizeToFit keeps the frame's origin and leaves the
// size unchanged.
Size View::sizeThatFits(Size /*size*/) const { return bounds_.size; }

void View::sizeToFit() {
    const Rect f = frame();
    const Size size = sizeThatFits(bounds_.size);
    setFrame({f.origin, size});
}

Size View::intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }

void View::invalidateIntrinsicContentSize() {
    setNeedsLayout();
    if (superview_ != nullptr) superview_->setNeedsLayout();
}

// Index 0 holds the horizontal priority and index 1 the vertical.
double View::contentHuggingPriority(LayoutAxis axis) const {
    return huggingPriority_[axis == LayoutAxis::Horizontal ? 0 : 1];
}

void View::setContentHuggingPriority(double priority, LayoutAxis axis) {
    huggingPriority_[axis == LayoutAxis::Horizontal ? 0 : 1] = priority;
    invalidateIntrinsicContentSize();
}

double View::contentCompressionResistancePriority(LayoutAxis axis) const {
    return compressionPriority_[axis == LayoutAxis::Horizontal ? 0 : 1];
}

void View::setContentCompressionResistancePriority(double priority, LayoutAxis axis) {
    compressionPriority_[axis == LayoutAxis::Horizontal ? 0 : 1] = priority;
    invalidateIntrinsicContentSize();
}

// Null and duplicate constraints are ignored. Adding one invalidates the intrinsic size, which
// marks this view and its superview for layout.
void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
    if (!constraint) return;
    if (std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return;
    constraints_.push_back(std::move(constraint));
    invalidateIntrinsicContentSize();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) addConstraint(c);
}

// Removing a constraint that is not present does nothing.
void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end()) return;
    constraints_.erase(it);
    invalidateIntrinsicContentSize();
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) removeConstraint(c);
}

}  // namespace platform::ui
