/*
 * Describes, installs and adjusts a single layout relation between view attributes. A constraint
 * keeps its items weakly, and no view field marks it active: it is active exactly when some view
 * on either item's superview chain lists it among its constraints. setActive adds it to the items'
 * closest common ancestor or removes it from the view that holds it. setConstant and setPriority
 * only mark both items and their superviews as needing layout. The constructor replaces non-finite
 * numbers with neutral values, and description renders the relation as text.
 */
#include "platform/ui/views/LayoutConstraint.h"

#include "platform/ui/views/View.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform::ui {

namespace {

// Walks up from a and returns the first view that is b or contains b. Example: siblings under p
// fail at a and stop at p. Gives nullptr for separate trees. b must not be null.
std::shared_ptr<View> commonAncestor(const std::shared_ptr<View>& a, const std::shared_ptr<View>& b) {
    for (std::shared_ptr<View> view = a; view; view = view->superview()) {
        if (view == b || b->isDescendantOfView(view.get())) return view;
    }
    return nullptr;
}

// Matches by pointer identity.
bool holds(const View& view, const LayoutConstraint* constraint) {
    const auto& list = view.constraints();
    return std::any_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == constraint; });
}

const char* attributeName(LayoutAttribute attribute) {
    // NotAnAttribute, and any value outside the enum, gives "none".
    switch (attribute) {
    case LayoutAttribute::Left: return "left";
    case LayoutAttribute::Right: return "right";
    case LayoutAttribute::Top: return "top";
    case LayoutAttribute::Bottom: return "bottom";
    case LayoutAttribute::Leading: return "leading";
    case LayoutAttribute::Trailing: return "trailing";
    case LayoutAttribute::Width: return "width";
    case LayoutAttribute::Height: return "height";
    case LayoutAttribute::CenterX: return "centerX";
    case LayoutAttribute::CenterY: return "centerY";
    case LayoutAttribute::NotAnAttribute: break;
    }
    return "none";
}

}  // namespace

// hasSecondItem_ is fixed here because the weak pointer may expire later, which would lose the
// distinction. A non-finite multiplier becomes 1 and a non-finite constant becomes 0.
LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute,
                                   LayoutRelation relation, const std::shared_ptr<View>& secondItem,
                                   LayoutAttribute secondAttribute, double multiplier, double constant)
    : firstItem_(firstItem), firstAttribute_(firstAttribute), relation_(relation), secondItem_(secondItem),
      hasSecondItem_(secondItem != nullptr),
      secondAttribute_(secondItem != nullptr ? secondAttribute : LayoutAttribute::NotAnAttribute),
      multiplier_(std::isfinite(multiplier) ? multiplier : 1.0), constant_(std::isfinite(constant) ? constant : 0.0) {}

std::shared_ptr<LayoutConstraint> LayoutConstraint::constraintWithItem(const std::shared_ptr<View>& firstItem,
                                                                       LayoutAttribute firstAttribute,
                                                                       LayoutRelation relation,
                                                                       const std::shared_ptr<View>& secondItem,
                                                                       LayoutAttribute secondAttribute,
                                                                       double multiplier, double constant) {
    return std::make_shared<LayoutConstraint>(firstItem, firstAttribute, relation, secondItem, secondAttribute,
                                              multiplier, constant);
}

void LayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    // Null entries are skipped.
    for (const auto& constraint : constraints) {
        if (constraint) constraint->setActive(true);
    }
}

void LayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) constraint->setActive(false);
    }
}

void LayoutConstraint::setConstant(double constant) {
    // A non-finite or unchanged constant is ignored, so no layout is requested.
    if (!std::isfinite(constant) || constant == constant_) return;
    constant_ = constant;
    itemsNeedLayout();
}

void LayoutConstraint::setPriority(double priority) {
    // NaN is dropped first, since clamping would pass it through unchanged.
    if (std::isnan(priority)) return;
    // Example: 0 becomes 1, and 2000 becomes LayoutPriority::required.
    priority = std::clamp(priority, 1.0, LayoutPriority::required);
    if (priority == priority_) return;
    priority_ = priority;
    itemsNeedLayout();
}

std::shared_ptr<View> LayoutConstraint::holder() const {
    // Searches the first item's chain, then the second's; each step scans that view's constraint
    // list.
    for (const auto& item : {firstItem(), secondItem()}) {
        for (std::shared_ptr<View> view = item; view; view = view->superview()) {
            if (holds(*view, this)) return view;
        }
    }
    return nullptr;
}

bool LayoutConstraint::isActive() const { return holder() != nullptr; }

std::shared_ptr<View> LayoutConstraint::installationView() const {
    const std::shared_ptr<View> first = firstItem();
    if (!first) return nullptr;
    // When a declared second item has expired, the result is nullptr and nothing gets installed.
    if (!hasSecondItem_) return first;
    const std::shared_ptr<View> second = secondItem();
    return second ? commonAncestor(first, second) : nullptr;
}

void LayoutConstraint::setActive(bool active) {
    // Needs a shared owner; a constraint owned by no shared_ptr gets an empty lock and the call
    // does nothing.
    auto self = std::static_pointer_cast<LayoutConstraint>(weak_from_this().lock());
    if (!self) return;
    if (active) {
        // Returning when already active prevents a duplicate add. When the items have no common
        // ancestor, the constraint stays inactive.
        if (isActive()) return;
        if (auto view = installationView()) view->addConstraint(self);
    } else if (auto view = holder()) {
        view->removeConstraint(self);
    }
}

void LayoutConstraint::itemsNeedLayout() const {
    // Each live item and its superview are marked, because the superview lays out the item;
    // expired items are skipped.
    for (const auto& item : {firstItem(), secondItem()}) {
        if (!item) continue;
        item->setNeedsLayout();
        if (auto superview = item->superview()) superview->setNeedsLayout();
    }
}

std::string LayoutConstraint::description() const {
    std::ostringstream out;
    // Output looks like "Label.left == View.right * 2 + 8 @750", or "Label.width == 100" without a
    // second item, using each item's class name ("nil" when expired).
    auto name = [](const std::shared_ptr<View>& view) { return view ? view->className() : std::string("nil"); };
    out << name(firstItem()) << "." << attributeName(firstAttribute_)
        << (relation_ == LayoutRelation::Equal ? " == " : relation_ == LayoutRelation::LessThanOrEqual ? " <= " : " >= ");
    if (hasSecondItem_) {
        out << name(secondItem()) << "." << attributeName(secondAttribute_);
        if (multiplier_ != 1.0) out << " * " << multiplier_;
        if (constant_ != 0.0) out << (constant_ < 0 ? " - " : " + ") << std::fabs(constant_);
    } else {
        out << constant_;
    }
    // The priority is printed only when below required.
    if (priority_ < LayoutPriority::required) out << " @" << priority_;
    return out.str();
}

}  // namespace platform::ui
