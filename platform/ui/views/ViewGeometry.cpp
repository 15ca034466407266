// View: geometry (frame, bounds, centre, transform) and conversion between views' coordinates.
#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {

namespace {

Rect sanitized(const Rect& r) {
    return {finiteOr(r.origin.x, 0), finiteOr(r.origin.y, 0), finiteOr(r.size.width, 0), finiteOr(r.size.height, 0)};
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
    if (center_ != oldCenter || bounds_.size != oldSize) setNeedsDisplayOfPlace();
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
    if (bounds != bounds_) {
        noteAnimatedChange(AnimatedProperty::Bounds);
        setNeedsDisplayOfPlace();
    }
    bounds_ = bounds;
    sizeChanged(oldSize);
    if (originChanged) setNeedsLayout();
}

void View::setCenter(Point center) {
    const Point value{finiteOr(center.x, 0), finiteOr(center.y, 0)};
    if (value != center_) {
        noteAnimatedChange(AnimatedProperty::Position);
        setNeedsDisplayOfPlace();
    }
    center_ = value;
}

void View::setTransform(const AffineTransform& transform) {
    if (transform != transform_) {
        noteAnimatedChange(AnimatedProperty::Transform);
        setNeedsDisplayOfPlace();
    }
    transform_ = transform;
}

void View::sizeChanged(Size oldSize) {
    if (oldSize == bounds_.size) return;
    setNeedsLayout();
    // A container arranging its children by their sizes arranges them again; not while it is placing them itself.
    if (superview_ != nullptr && !superview_->layingOut_) superview_->setNeedsLayout();
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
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

std::optional<Rect> View::visibleAreaOfSubviews() const {
    if (!isShownInWindow()) return std::nullopt;
    const View* root = this;
    while (root->superview_ != nullptr) root = root->superview_;
    Rect area = root->bounds();
    for (const View* v = this; v != nullptr && !area.isEmpty(); v = v->superview_)
        if (v->clipsToBounds()) area = area.intersection(v->convertRectTo(v->bounds(), nullptr));
    if (area.isEmpty()) return std::nullopt;
    return area;
}

double View::distanceFromVisibleArea(const std::optional<Rect>& areaOfSubviews) const {
    if (!areaOfSubviews || isHidden() || alpha() <= 0.01) return std::numeric_limits<double>::infinity();
    const Rect& area = *areaOfSubviews;
    const Rect rect = convertRectTo(bounds(), nullptr);
    const double dx = std::max({0.0, area.minX() - rect.maxX(), rect.minX() - area.maxX()});
    const double dy = std::max({0.0, area.minY() - rect.maxY(), rect.minY() - area.maxY()});
    return std::max(dx, dy);
}

double View::distanceFromVisibleArea() const {
    if (superview_ == nullptr) return std::numeric_limits<double>::infinity();
    return distanceFromVisibleArea(superview_->visibleAreaOfSubviews());
}

}  // namespace platform::ui
