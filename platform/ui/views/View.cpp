// View: construction, appearance and events (hit testing, gesture recognisers, responder chain).
#include "platform/ui/views/View.h"

#include "platform/ui/views/DisplayMarks.h"
#include "platform/ui/views/GestureRecognizer.h"

#include <algorithm>
#include <typeinfo>

namespace platform::ui {

View::View() = default;

View::View(const Rect& frame) { setFrame(frame); }

View::~View() {
    for (const auto& subview : subviews_) {
        if (subview->superview_ == this) subview->superview_ = nullptr;
    }
    for (const auto& recognizer : gestureRecognizers_) recognizer->setView(nullptr);
}

// ---- Appearance ----

void View::setAlpha(double alpha) {
    const double value = std::clamp(finiteOr(alpha, 1), 0.0, 1.0);
    if (value != alpha_) {
        noteAnimatedChange(AnimatedProperty::Opacity);
        setNeedsDisplay();
    }
    alpha_ = value;
}

void View::setHidden(bool hidden) {
    if (hidden != hidden_) setNeedsDisplay();
    hidden_ = hidden;
}

void View::setBackgroundColor(std::optional<Color> color) {
    if (color != backgroundColor_) {
        noteAnimatedChange(AnimatedProperty::BackgroundColor);
        setNeedsDisplay();
    }
    backgroundColor_ = color;
}

void View::setCornerRadius(double radius) { setDrawnProperty(cornerRadius_, std::max(0.0, finiteOr(radius, 0))); }

void View::setBorderWidth(double width) { setDrawnProperty(borderWidth_, std::max(0.0, finiteOr(width, 0))); }

// Marks what is shown as changed; the window draws its next frame because of it. Views outside every window mark
// too (they are rarely changed at rest, and a walk to the root on every setter would cost more than it saves).
void View::setNeedsDisplay() {
    if (auto* marks = DisplayMarks::unlessEnding()) marks->mark(*this, weak_from_this());
}

void View::setNeedsDisplayOfPlace() {
    auto* marks = DisplayMarks::unlessEnding();
    if (marks == nullptr) return;
    // A view in no tree is shown nowhere (being made, or kept aside): its arrival in a tree marks the whole.
    if (superview_ == nullptr && asWindow() == nullptr) marks->mark(*this, weak_from_this());
    else marks->mark();
}

void View::draw(Painter& /*painter*/, const Rect& /*bounds*/) const {}

std::optional<Rect> View::drawingExtent(const Rect& /*bounds*/) const {
    // Only this class's own draw() is known to paint nothing; a subclass may override draw() alone.
    if (typeid(*this) == typeid(View)) return Rect{};
    return std::nullopt;
}

// ---- Events ----

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    if (hidden_ || !userInteractionEnabled_ || alpha_ <= 0.01) return nullptr;
    if (!pointInside(point, event)) return nullptr;
    const auto subviews = subviews_;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const auto& subview = *it;
        if (auto hit = subview->hitTest(subview->fromSuperview(point), event)) return hit;
    }
    return sharedFromThis();
}

bool View::pointInside(Point point, const Event* /*event*/) const { return bounds_.contains(point); }

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer) return;
    if (auto* old = recognizer->view_; old != nullptr && old != this) {
        old->removeGestureRecognizer(recognizer);
    }
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) != gestureRecognizers_.end()) {
        return;
    }
    recognizer->setView(this);
    gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end()) return;
    const auto keep = *it;
    gestureRecognizers_.erase(it);
    keep->setView(nullptr);
}

std::shared_ptr<Responder> View::nextResponder() const {
    if (auto owner = owningResponder_.lock()) return owner;
    return superview();
}

bool View::endEditing(bool force) {
    const auto current = Responder::currentFirstResponder();
    auto* view = dynamic_cast<View*>(current.get());
    if (view == nullptr || (view != this && !view->isDescendantOfView(this))) return true;
    if (view->resignFirstResponder()) return true;
    if (!force) return false;
    forgetFirstResponder();
    return true;
}

}  // namespace platform::ui
