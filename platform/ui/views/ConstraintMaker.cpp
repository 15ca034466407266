/*
 * Turns chained descriptions into layout constraints on one view. Each `describe()` call starts a
 * Description, which collects attributes, one relation target and modifiers. `install` then makes
 * one constraint per attribute of each description that has a target and adds it to the
 * constraint's installation view. In Update mode, a matching builder-made constraint that differs
 * only in its constant is rewritten rather than duplicated. In Remake mode, the view's earlier
 * builder-made constraints are first deactivated. View's three entry points build a maker, run the
 * caller's block on it and install.
 */
#include "platform/ui/views/ConstraintMaker.h"

#include "platform/ui/views/View.h"

#include <cmath>

namespace platform::ui {

namespace {

bool isSize(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height;
}

// Width also counts as horizontal here, but constantFor asks only for non-size attributes, to
// choose a point's x or y.
bool isHorizontal(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Right:
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::CenterX:
    case LayoutAttribute::Width: return true;
    default: return false;
    }
}

// The constant is left out of the comparison so that Update can find a constraint that differs
// only in its constant and rewrite it. Items are compared as shared_ptr identities.
bool sameConstraint(const LayoutConstraint& a, const LayoutConstraint& b) {
    return a.firstItem() == b.firstItem() && a.firstAttribute() == b.firstAttribute() &&
           a.secondItem() == b.secondItem() && a.secondAttribute() == b.secondAttribute() &&
           a.relation() == b.relation() && a.multiplier() == b.multiplier() && a.priority() == b.priority();
}

}  // namespace

// ---- Description ----

ConstraintMaker::Description& ConstraintMaker::Description::add(LayoutAttribute attribute) {
    attributes_.push_back(attribute);
    return *this;
}

// install emits constraints in the order attributes were added, so edges come out as top, left,
// bottom, right.
ConstraintMaker::Description& ConstraintMaker::Description::edges() {
    return add(LayoutAttribute::Top).add(LayoutAttribute::Left).add(LayoutAttribute::Bottom).add(LayoutAttribute::Right);
}

ConstraintMaker::Description& ConstraintMaker::Description::size() {
    return add(LayoutAttribute::Width).add(LayoutAttribute::Height);
}

ConstraintMaker::Description& ConstraintMaker::Description::center() {
    return add(LayoutAttribute::CenterX).add(LayoutAttribute::CenterY);
}

// Each description holds one target, so a later relate call replaces the kind set by an earlier
// one.
ConstraintMaker::Description& ConstraintMaker::Description::setRelation(LayoutRelation relation, TargetKind kind) {
    relation_ = relation;
    target_ = kind;
    return *this;
}

// A null view sets TargetKind::None, and install skips such a description entirely.
ConstraintMaker::Description& ConstraintMaker::Description::relate(LayoutRelation relation,
                                                                   const std::shared_ptr<View>& view) {
    targetView_ = view;
    return setRelation(relation, view ? TargetKind::View : TargetKind::None);
}

ConstraintMaker::Description& ConstraintMaker::Description::relate(LayoutRelation relation,
                                                                   const ViewAttribute& attribute) {
    targetView_ = attribute.view;
    targetAttribute_ = attribute.attribute;
    return setRelation(relation, attribute.view ? TargetKind::Attribute : TargetKind::None);
}

ConstraintMaker::Description& ConstraintMaker::Description::relate(LayoutRelation relation, double value) {
    // A non-finite value becomes 0, so the constraint is still made with only its offsets as its
    // constant.
    value_ = std::isfinite(value) ? value : 0.0;
    return setRelation(relation, TargetKind::Value);
}

ConstraintMaker::Description& ConstraintMaker::Description::relate(LayoutRelation relation, Size size) {
    sizeValue_ = size;
    return setRelation(relation, TargetKind::Size);
}

ConstraintMaker::Description& ConstraintMaker::Description::relate(LayoutRelation relation, Point point) {
    pointValue_ = point;
    return setRelation(relation, TargetKind::Point);
}

ConstraintMaker::Description& ConstraintMaker::Description::offset(double value) {
    // A non-finite offset is ignored and the previous offset stays.
    if (std::isfinite(value)) offset_ = value;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::insets(EdgeInsets insets) {
    hasInsets_ = true;
    insets_ = insets;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::sizeOffset(Size offset) {
    sizeOffset_ = offset;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::centerOffset(Point offset) {
    centerOffset_ = offset;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::multipliedBy(double multiplier) {
    if (std::isfinite(multiplier)) multiplier_ = multiplier;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::dividedBy(double divisor) {
    // For example, dividedBy(4) sets the multiplier to 0.25; a zero or non-finite divisor leaves
    // it unchanged.
    if (std::isfinite(divisor) && divisor != 0) multiplier_ = 1.0 / divisor;
    return *this;
}

ConstraintMaker::Description& ConstraintMaker::Description::priority(double priority) {
    // Only NaN is rejected; infinite priorities pass through.
    if (!std::isnan(priority)) priority_ = priority;
    return *this;
}

// Builds the constant from the offset, any per-attribute insets or offsets, and a numeric target.
// Example: offset 2 with insets top 8 and right 12 gives Top 10 and Right -10. Right and bottom
// insets are subtracted so that the edge moves inward from the target's edge.
double ConstraintMaker::Description::constantFor(LayoutAttribute attribute) const {
    double constant = offset_;
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading:
        if (hasInsets_) constant += insets_.left;
        break;
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing:
        if (hasInsets_) constant -= insets_.right;
        break;
    case LayoutAttribute::Top:
        if (hasInsets_) constant += insets_.top;
        break;
    case LayoutAttribute::Bottom:
        if (hasInsets_) constant -= insets_.bottom;
        break;
    case LayoutAttribute::Width: constant += sizeOffset_.width; break;
    case LayoutAttribute::Height: constant += sizeOffset_.height; break;
    case LayoutAttribute::CenterX: constant += centerOffset_.x; break;
    case LayoutAttribute::CenterY: constant += centerOffset_.y; break;
    case LayoutAttribute::NotAnAttribute: break;
    }
    // Values given with the relation (a number, size or point) count as well.
    switch (target_) {
    case TargetKind::Value: constant += value_; break;
    case TargetKind::Size:
        // A size target feeds only Width and Height; for size {100, 50}, Height gets 50 added to
        // sizeOffset.height and offset.
        if (isSize(attribute)) constant += attribute == LayoutAttribute::Width ? sizeValue_.width : sizeValue_.height;
        break;
    case TargetKind::Point:
        // A point target feeds edges and centres: x for horizontal attributes, y for vertical
        // ones.
        if (!isSize(attribute)) constant += isHorizontal(attribute) ? pointValue_.x : pointValue_.y;
        break;
    default: break;
    }
    return constant;
}

// ---- Maker ----

ConstraintMaker::ConstraintMaker(std::shared_ptr<View> view) : view_(std::move(view)) {}

// Descriptions are held by unique_ptr, so the returned reference stays valid as later describe
// calls grow the vector.
ConstraintMaker::Description& ConstraintMaker::describe() {
    descriptions_.push_back(std::make_unique<Description>());
    return *descriptions_.back();
}

// Looks in the view's own constraints and those of each ancestor, keeping only builder-made
// constraints whose first item is this view.
std::vector<std::shared_ptr<LayoutConstraint>> ConstraintMaker::installedConstraints(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<LayoutConstraint>> found;
    for (std::shared_ptr<View> holder = view; holder; holder = holder->superview()) {
        for (const auto& constraint : holder->constraints()) {
            if (constraint && constraint->isMadeByBuilder() && constraint->firstItem() == view) {
                found.push_back(constraint);
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<LayoutConstraint>> ConstraintMaker::install(Mode mode) {
    std::vector<std::shared_ptr<LayoutConstraint>> installed;
    if (!view_) return installed;
    // Marks the view as placed by constraints, which the constraint layout requires before it
    // counts the view's constraints.
    view_->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (mode == Mode::Remake) {
        // Old constraints are deactivated before any new one is added, so the old and new sets
        // never stand together.
        for (const auto& constraint : installedConstraints(view_)) constraint->setActive(false);
    }
    const std::shared_ptr<View> superview = view_->superview();

    for (const auto& description : descriptions_) {
        const Description& d = *description;
        if (d.target_ == Description::TargetKind::None) continue;
        for (LayoutAttribute attribute : d.attributes_) {
            std::shared_ptr<View> second;
            LayoutAttribute secondAttribute = attribute;
            switch (d.target_) {
            case Description::TargetKind::View: second = d.targetView_; break;
            case Description::TargetKind::Attribute:
                second = d.targetView_;
                secondAttribute = d.targetAttribute_;
                break;
            // Numeric targets: sizes get no second item. Edges and centres relate to the superview
            // and are dropped when there is none.
            default:
                // Numbers: sizes stand alone, edges and centres are measured from the superview.
                if (!isSize(attribute)) {
                    if (!superview) continue;
                    second = superview;
                }
                break;
            }
            // With no second item, the multiplier is forced to 1 and the second attribute to
            // NotAnAttribute.
            auto constraint = LayoutConstraint::constraintWithItem(
                view_, attribute, d.relation_, second, second ? secondAttribute : LayoutAttribute::NotAnAttribute,
                second ? d.multiplier_ : 1.0, d.constantFor(attribute));
            constraint->setPriority(d.priority_);
            constraint->setMadeByBuilder(true);
            const std::shared_ptr<View> holder = constraint->installationView();
            if (!holder) continue;  // the two views are in different trees

            // Update searches only the new constraint's holder and takes the first match. That
            // match gets the new constant and is returned in place of the fresh constraint, which
            // is discarded. With no match, the constraint is added as in Make.
            if (mode == Mode::Update) {
                std::shared_ptr<LayoutConstraint> existing;
                for (const auto& held : holder->constraints()) {
                    if (held && held->isMadeByBuilder() && sameConstraint(*held, *constraint)) {
                        existing = held;
                        break;
                    }
                }
                if (existing) {
                    existing->setConstant(constraint->constant());
                    installed.push_back(existing);
                    continue;
                }
            }
            holder->addConstraint(constraint);
            installed.push_back(std::move(constraint));
        }
    }
    return installed;
}

// ---- View's builder entry points ----

namespace {

std::vector<std::shared_ptr<LayoutConstraint>> build(View& view, const std::function<void(ConstraintMaker&)>& block,
                                                     ConstraintMaker::Mode mode) {
    // A view not owned through a shared_ptr fails to lock, as does a null block; either case
    // yields no constraints.
    auto self = std::static_pointer_cast<View>(view.weak_from_this().lock());
    if (!self || !block) return {};
    ConstraintMaker maker(self);
    // The block runs to completion before install, so install sees every description it made.
    block(maker);
    return maker.install(mode);
}

}  // namespace

std::vector<std::shared_ptr<LayoutConstraint>> View::makeConstraints(const std::function<void(ConstraintMaker&)>& block) {
    return build(*this, block, ConstraintMaker::Mode::Make);
}

std::vector<std::shared_ptr<LayoutConstraint>> View::updateConstraints(
    const std::function<void(ConstraintMaker&)>& block) {
    return build(*this, block, ConstraintMaker::Mode::Update);
}

std::vector<std::shared_ptr<LayoutConstraint>> View::remakeConstraints(
    const std::function<void(ConstraintMaker&)>& block) {
    return build(*this, block, ConstraintMaker::Mode::Remake);
}

}  // namespace platform::ui
