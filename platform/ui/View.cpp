#include "platform/ui/View.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {

namespace {

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

Rect sanitized(const Rect& r) {
    return {finiteOr(r.origin.x, 0), finiteOr(r.origin.y, 0), finiteOr(r.size.width, 0), finiteOr(r.size.height, 0)};
}

// Resizes one axis by the autoresizing rule: the flexible parts (leading margin, size, trailing margin) share
// the change of the superview's length in proportion to their current lengths, or equally when those are all 0.
void resizeAxis(double& origin, double& length, double oldSuper, double newSuper, bool flexLead, bool flexSize,
                bool flexTrail) {
    const double delta = newSuper - oldSuper;
    if (delta == 0 || !(flexLead || flexSize || flexTrail)) return;
    double parts[3] = {origin, length, oldSuper - origin - length};
    const bool flexible[3] = {flexLead, flexSize, flexTrail};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            total += parts[i];
            ++count;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        parts[i] += total != 0 ? delta * parts[i] / total : delta / count;
    }
    origin = parts[0];
    length = parts[1];
}

// The smallest rectangle holding the four corners of `rect` after `map` (a point conversion between views).
template <class Map>
Rect boundingRectOfMappedCorners(const Rect& rect, Map map) {
    const Point corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()},
                              {rect.maxX(), rect.maxY()}};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Point p = map(corners[i]);
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

View::View() = default;

View::View(const Rect& frame) { setFrame(frame); }

View::~View() {
    for (const auto& subview : subviews_) {
        if (subview->superview_ == this) subview->superview_ = nullptr;
    }
    for (const auto& recognizer : gestureRecognizers_) recognizer->setView(nullptr);
}

// ---- Geometry ----

Rect View::frame() const {
    const Size size = bounds_.size;
    if (transform_.isIdentity()) {
        return {center_.x - size.width / 2, center_.y - size.height / 2, size.width, size.height};
    }
    const Rect local = transform_.apply(Rect{-size.width / 2, -size.height / 2, size.width, size.height});
    return local.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& rawFrame) {
    const Rect frame = sanitized(rawFrame);
    const Size oldSize = bounds_.size;
    const Point oldCenter = center_;
    // The transform keeps its place: the frame's middle is the centre moved by the transform's translation.
    center_ = {frame.midX() - transform_.tx, frame.midY() - transform_.ty};
    bounds_.size = transform_.isIdentity() ? frame.size : boundsSizeForFrameSize(frame.size);
    if (center_ != oldCenter) noteAnimatedChange(AnimatedProperty::Position);
    if (bounds_.size != oldSize) noteAnimatedChange(AnimatedProperty::Bounds);
    sizeChanged(oldSize);
}

Size View::boundsSizeForFrameSize(Size frame) const {
    // The frame is the bounding box of the transformed bounds: width = |a| w + |c| h, height = |b| w + |d| h.
    const double a = std::fabs(transform_.a), b = std::fabs(transform_.b);
    const double c = std::fabs(transform_.c), d = std::fabs(transform_.d);
    const double det = a * d - b * c;
    constexpr double epsilon = 1e-9;
    if (std::fabs(det) > epsilon) {
        const double w = (d * frame.width - c * frame.height) / det;
        const double h = (a * frame.height - b * frame.width) / det;
        if (w >= -epsilon && h >= -epsilon) return {std::max(0.0, w), std::max(0.0, h)};
    }
    // No bounds give exactly this box (a 45-degree turn always makes a square one): keep the current proportions
    // (the frame's when there are none) and take the largest size whose box fits in the frame.
    const Size base = bounds_.size.width > 0 && bounds_.size.height > 0 ? bounds_.size : frame;
    const double boxWidth = a * base.width + c * base.height;
    const double boxHeight = b * base.width + d * base.height;
    double k = -1;
    if (boxWidth > epsilon) k = frame.width / boxWidth;
    if (boxHeight > epsilon) k = k < 0 ? frame.height / boxHeight : std::min(k, frame.height / boxHeight);
    // A transform that flattens everything to nothing leaves the bounds as they are.
    if (k < 0) return bounds_.size;
    return {base.width * k, base.height * k};
}

void View::setBounds(const Rect& rawBounds) {
    const Rect bounds = sanitized(rawBounds);
    const Size oldSize = bounds_.size;
    const bool originChanged = bounds.origin != bounds_.origin;
    if (bounds != bounds_) noteAnimatedChange(AnimatedProperty::Bounds);
    bounds_ = bounds;
    sizeChanged(oldSize);
    if (originChanged) setNeedsLayout();
}

void View::setCenter(Point center) {
    const Point value{finiteOr(center.x, 0), finiteOr(center.y, 0)};
    if (value != center_) noteAnimatedChange(AnimatedProperty::Position);
    center_ = value;
}

void View::setTransform(const AffineTransform& transform) {
    if (transform != transform_) noteAnimatedChange(AnimatedProperty::Transform);
    transform_ = transform;
}

void View::sizeChanged(Size oldSize) {
    if (oldSize == bounds_.size) return;
    setNeedsLayout();
    // A container arranging its children by their sizes arranges them again; not while it is placing them itself.
    if (superview_ != nullptr && !superview_->layingOut_) superview_->setNeedsLayout();
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
}

void View::resizeSubviewsWithOldSize(Size oldSize) {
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
    Rect f{center_.x - size.width / 2, center_.y - size.height / 2, size.width, size.height};
    const unsigned m = autoresizingMask_;
    resizeAxis(f.origin.x, f.size.width, oldSuperSize.width, newSuperSize.width, m & AutoresizingFlexibleLeftMargin,
               m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin);
    resizeAxis(f.origin.y, f.size.height, oldSuperSize.height, newSuperSize.height, m & AutoresizingFlexibleTopMargin,
               m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin);
    setCenter(f.center());
    setBounds({bounds_.origin, f.size});
}

// ---- Appearance ----

void View::setAlpha(double alpha) {
    const double value = std::clamp(finiteOr(alpha, 1), 0.0, 1.0);
    if (value != alpha_) noteAnimatedChange(AnimatedProperty::Opacity);
    alpha_ = value;
}

void View::setHidden(bool hidden) { hidden_ = hidden; }

void View::setBackgroundColor(std::optional<Color> color) {
    if (color != backgroundColor_) noteAnimatedChange(AnimatedProperty::BackgroundColor);
    backgroundColor_ = color;
}

void View::setCornerRadius(double radius) { cornerRadius_ = std::max(0.0, finiteOr(radius, 0)); }

void View::setBorderWidth(double width) { borderWidth_ = std::max(0.0, finiteOr(width, 0)); }

void View::draw(Painter& /*painter*/, const Rect& /*bounds*/) const {}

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
    Keyboard::shared().firstResponder_.reset();
    return true;
}

// ---- Hierarchy ----

std::shared_ptr<View> View::sharedFromThis() { return std::static_pointer_cast<View>(weak_from_this().lock()); }

std::shared_ptr<const View> View::sharedFromThis() const {
    return std::static_pointer_cast<const View>(weak_from_this().lock());
}

std::shared_ptr<View> View::superview() const { return superview_ != nullptr ? superview_->sharedFromThis() : nullptr; }

std::shared_ptr<Window> View::window() const {
    auto* root = const_cast<View*>(this);
    while (root->superview_ != nullptr) root = root->superview_;
    return root->asWindow();
}

bool View::isDescendantOfView(const View* view) const {
    if (view == nullptr) return false;
    for (const View* v = this; v != nullptr; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

void View::setSuperviewInternal(View* superview) { superview_ = superview; }

void View::notifyMovedToWindow() {
    didMoveToWindow();
    const auto subviews = subviews_;
    for (const auto& subview : subviews) subview->notifyMovedToWindow();
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        if (it != subviews_.end()) {
            subviews_.erase(it);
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
    superview_ = nullptr;
    old->setNeedsLayout();
    didMoveToSuperview();
    notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    std::rotate(subviews_.begin(), it, it + 1);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size()) return;
    std::swap(subviews_[index1], subviews_[index2]);
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
    if (tag_ == tag) return sharedFromThis();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

std::shared_ptr<View> View::viewWithAccessibilityIdentifier(const std::string& identifier) {
    if (accessibilityIdentifier_ == identifier) return sharedFromThis();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithAccessibilityIdentifier(identifier)) return found;
    }
    return nullptr;
}

// ---- Coordinates ----

Point View::toSuperview(Point p) const {
    const Point local{p.x - bounds_.origin.x - bounds_.size.width / 2, p.y - bounds_.origin.y - bounds_.size.height / 2};
    const Point moved = transform_.isIdentity() ? local : transform_.apply(local);
    return {center_.x + moved.x, center_.y + moved.y};
}

Point View::fromSuperview(Point p) const {
    Point local{p.x - center_.x, p.y - center_.y};
    if (!transform_.isIdentity()) local = transform_.inverted().apply(local);
    return {local.x + bounds_.origin.x + bounds_.size.width / 2, local.y + bounds_.origin.y + bounds_.size.height / 2};
}

Point View::convertPointTo(Point point, const View* view) const {
    if (view == this) return point;
    Point p = point;
    for (const View* v = this; v->superview_ != nullptr; v = v->superview_) p = v->toSuperview(p);
    return view != nullptr ? view->convertPointFrom(p, nullptr) : p;
}

Point View::convertPointFrom(Point point, const View* view) const {
    if (view == this) return point;
    const Point inRoot = view != nullptr ? view->convertPointTo(point, nullptr) : point;
    // From the root down to this view.
    std::vector<const View*> chain;
    for (const View* v = this; v->superview_ != nullptr; v = v->superview_) chain.push_back(v);
    Point p = inRoot;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromSuperview(p);
    return p;
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
    return boundingRectOfMappedCorners(rect, [&](Point p) { return convertPointTo(p, view); });
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
    if (view != nullptr) return view->convertRectTo(rect, this);
    return boundingRectOfMappedCorners(rect, [&](Point p) { return convertPointFrom(p, nullptr); });
}

// ---- Layout ----

void View::markAncestorsForLayout() {
    for (View* v = superview_; v != nullptr && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    if (!subtreeNeedsLayout_) {
        subtreeNeedsLayout_ = true;
        markAncestorsForLayout();
    }
}

void View::layoutPass() {
    if (!subtreeNeedsLayout_) return;
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layingOut_ = true;
        applyConstraints(*this);
        layoutSubviews();
        layingOut_ = false;
    }
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        if (subview->superview_ == this) subview->layoutPass();
    }
}

void View::layoutIfNeeded() {
    const auto keep = sharedFromThis();
    // A pass can leave views needing layout again (a view resizing a sibling or itself); a few more passes settle
    // it, and the bound keeps a view that always resizes itself from looping.
    for (int pass = 0; pass < 4 && subtreeNeedsLayout_; ++pass) layoutPass();
}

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

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
    if (!constraint) return;
    if (std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return;
    constraints_.push_back(std::move(constraint));
    invalidateIntrinsicContentSize();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) addConstraint(c);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end()) return;
    constraints_.erase(it);
    invalidateIntrinsicContentSize();
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& c : constraints) removeConstraint(c);
}

// ---- Animation ----

void View::animate(double duration, std::function<void()> animations, std::function<void(bool)> completion) {
    animate(duration, 0, AnimationOptionNone, std::move(animations), std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, std::function<void()> animations,
                   std::function<void(bool)> completion) {
    if (!ViewAnimation::areEnabled()) {
        if (animations) animations();
        if (completion) RunLoop::main().after(0, [completion = std::move(completion)] { completion(true); });
        return;
    }
    const bool repeats = (options & AnimationOptionRepeat) != 0;
    auto animation = std::make_shared<ViewAnimation>(std::move(completion), repeats);
    ViewAnimation::runBlock(animation, animations);
    // A repeating animation never reaches its end; only an interruption ends it.
    if (repeats) return;
    const double wait = std::max(0.0, finiteOr(duration, 0)) + std::max(0.0, finiteOr(delay, 0));
    RunLoop::main().after(wait, [animation] { animation->reachedEnd(); });
}

void View::performWithoutAnimation(const std::function<void()>& actions) { ViewAnimation::runWithoutAnimation(actions); }

bool View::isInAnimationBlock() { return ViewAnimation::isInBlock(); }

void View::setAnimationsEnabled(bool enabled) { ViewAnimation::setEnabled(enabled); }

bool View::areAnimationsEnabled() { return ViewAnimation::areEnabled(); }

void View::noteAnimatedChange(AnimatedProperty property) {
    auto animation = ViewAnimation::current();
    if (!animation) return;
    auto& slot = animations_[static_cast<int>(property)];
    const auto previous = slot.lock();
    if (previous == animation) return;
    slot = animation;
    animation->propertyStarted();
    if (previous && !previous->isOver()) previous->propertyInterrupted();
    std::erase_if(repeatingAnimations_, [](const auto& a) { return a->isOver(); });
    if (animation->repeats() && std::find(repeatingAnimations_.begin(), repeatingAnimations_.end(), animation) ==
                                    repeatingAnimations_.end()) {
        repeatingAnimations_.push_back(animation);
    }
}

void View::removeAllAnimations() {
    for (auto& slot : animations_) {
        const auto previous = slot.lock();
        slot.reset();
        if (previous && !previous->isOver()) previous->propertyInterrupted();
    }
    repeatingAnimations_.clear();
}

}  // namespace platform::ui
