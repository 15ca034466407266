/*
 * Lays out one view's direct subviews by turning their layout constraints into linear constraints
 * for a ConstraintSolver. A Layout first collects the relevant constraints from the view, its
 * subviews and its ancestors, and records which subviews get solver variables. run then solves,
 * re-measures content that came out narrower than it wants, solves a second time if any height
 * grew, and writes the frames. Each solve builds a fresh solver with four variables per placed
 * subview, the collected constraints, intrinsic-size constraints, and weak stays at the current
 * frame. collect must precede run, and applyConstraints does both.
 */
#include "platform/ui/ConstraintLayout.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/ConstraintSolver.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace platform::ui {

namespace {

// Priorities that keep undetermined values where they are; a size is kept in preference to a position.
constexpr double positionStayPriority = 1;
constexpr double sizeStayPriority = 2;
// Slack on width and height comparisons, so solver rounding alone doesn't trigger a re-measure.
constexpr double tolerance = 1e-6;
// The height offered to sizeThatFits when re-measuring, so only the width limits the answer.
constexpr double unboundedHeight = 3.4028234663852886e38;

// Groups attributes by axis so a constraint can only relate like with like: a left edge with a
// centre X is allowed, a left edge with a top is not.
enum class AttributeKind { None, Horizontal, Vertical, Size };

AttributeKind kindOf(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Right:
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::CenterX: return AttributeKind::Horizontal;
    case LayoutAttribute::Top:
    case LayoutAttribute::Bottom:
    case LayoutAttribute::CenterY: return AttributeKind::Vertical;
    case LayoutAttribute::Width:
    case LayoutAttribute::Height: return AttributeKind::Size;
    case LayoutAttribute::NotAnAttribute: break;
    }
    return AttributeKind::None;
}

// Without a second item, only a width or height set against a constant is accepted. So width ==
// 100 passes while top == 20 alone is rejected, and width == other.height passes because both are
// Size.
bool isWellFormed(const LayoutConstraint& constraint) {
    const AttributeKind first = kindOf(constraint.firstAttribute());
    if (first == AttributeKind::None) return false;
    if (!constraint.hasSecondItem()) return first == AttributeKind::Size;
    return kindOf(constraint.secondAttribute()) == first;
}

LinearRelation relationOf(LayoutRelation relation) {
    switch (relation) {
    case LayoutRelation::LessThanOrEqual: return LinearRelation::LessThanOrEqual;
    case LayoutRelation::GreaterThanOrEqual: return LinearRelation::GreaterThanOrEqual;
    case LayoutRelation::Equal: break;
    }
    // Equal is also the fallback for any unlisted relation value.
    return LinearRelation::Equal;
}

// Lets collect drop constraints whose two items sit in different trees.
const View* rootOf(const View* view) {
    while (auto superview = view->superview()) view = superview.get();
    return view;
}

// Left, top, width and height of a view whose frame the solver finds.
struct Box {
    LayoutVariable left, top, width, height;
};

// A rectangle's attribute, or a box's.
LinearExpression attributeOf(const LinearExpression& left, const LinearExpression& top, const LinearExpression& width,
                             const LinearExpression& height, LayoutAttribute attribute) {
    // Right and bottom are origin plus size, and the centres use half the size: for left 10 and
    // width 40, CenterX is 10 + 20 = 30. Leading is treated as left and trailing as right.
    // NotAnAttribute gives an empty expression.
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading: return left;
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing: return left + width;
    case LayoutAttribute::Top: return top;
    case LayoutAttribute::Bottom: return top + height;
    case LayoutAttribute::Width: return width;
    case LayoutAttribute::Height: return height;
    case LayoutAttribute::CenterX: return left + width * 0.5;
    case LayoutAttribute::CenterY: return top + height * 0.5;
    case LayoutAttribute::NotAnAttribute: break;
    }
    return {};
}

// Holds one layout pass over view_'s subviews. It keeps a reference to view_, so it must not
// outlive that view.
class Layout {
public:
    explicit Layout(View& view) : view_(view) {}

    // False when no constraint concerns the subviews.
    bool collect() {
        const auto& subviews = view_.subviews();
        for (const auto& subview : subviews) children_.insert(subview.get());

        // Keyed by pointer, so a constraint reached through several holders is taken once; null
        // entries are skipped.
        std::set<const LayoutConstraint*> seen;
        std::vector<std::shared_ptr<LayoutConstraint>> candidates;
        auto gather = [&](const View& holder) {
            for (const auto& constraint : holder.constraints()) {
                if (constraint && seen.insert(constraint.get()).second) candidates.push_back(constraint);
            }
        };
        gather(view_);
        for (const auto& subview : subviews) gather(*subview);
        // Ancestors are searched too, so a constraint between a subview and an outside view held
        // higher up is still found.
        for (auto ancestor = view_.superview(); ancestor; ancestor = ancestor->superview()) gather(*ancestor);

        for (auto& constraint : candidates) {
            if (!isWellFormed(*constraint)) continue;
            const auto first = constraint->firstItem();
            const auto second = constraint->secondItem();
            // A constraint that names a second item which is now gone, or that has no first item,
            // is dropped.
            if (!first || (constraint->hasSecondItem() && !second)) continue;
            const bool firstIsChild = children_.count(first.get()) != 0;
            const bool secondIsChild = second && children_.count(second.get()) != 0;
            if (!firstIsChild && !secondIsChild) continue;
            // A deeper first item is placed by its own superview's layout.
            if (!firstIsChild && first.get() != &view_ && first->isDescendantOfView(&view_)) continue;
            if (second && rootOf(second.get()) != rootOf(first.get())) continue;
            // Only direct subviews with autoresizing-mask translation off get variables; other
            // items enter the expressions at fixed frames. placedSet_ keeps each view once, while
            // placed_ keeps first-met order, which is also the order of the frames that solve
            // returns.
            for (View* item : {first.get(), second.get()}) {
                if (item != nullptr && children_.count(item) != 0 && !item->translatesAutoresizingMaskIntoConstraints() &&
                    placedSet_.insert(item).second) {
                    placed_.push_back(item);
                }
            }
            // Kept even if none of its items got variables; solve skips it when both sides turn
            // out constant.
            constraints_.push_back(std::move(constraint));
        }
        // With nothing placed, applyConstraints leaves every frame alone.
        return !placed_.empty();
    }

    void run() {
        std::map<View*, double> heightForWidth;
        // Example: a label wanting 300 wide gets 200. sizeThatFits at width 200 answers 60 against
        // an intrinsic height of 20, so 60 is recorded and the system is solved again.
        std::vector<Rect> frames = solve(heightForWidth);
        // Content narrower than it asks for (wrapping text) is measured again at its width, once.
        std::size_t index = 0;
        for (View* view : placed_) {
            const Rect& frame = frames[index++];
            const Size intrinsic = view->intrinsicContentSize();
            // Skips views with a negative intrinsic width or height, and views that got at least
            // their intrinsic width.
            if (intrinsic.width < 0 || intrinsic.height < 0 || frame.width() >= intrinsic.width - tolerance) continue;
            const double height = view->sizeThatFits(Size{frame.width(), unboundedHeight}).height;
            // A smaller, equal or non-finite answer is ignored, so re-measuring only ever raises
            // the intrinsic height.
            if (std::isfinite(height) && height > intrinsic.height + tolerance) heightForWidth[view] = height;
        }
        // The second solve is final: widths that change in it are not measured again.
        if (!heightForWidth.empty()) frames = solve(heightForWidth);

        index = 0;
        for (View* view : placed_) {
            const Rect& frame = frames[index++];
            // setFrame is called only when the solved frame differs from the current one.
            if (view->frame() != frame) view->setFrame(frame);
        }
    }

private:
    // A new solver for every call, so nothing from an earlier solve carries over; boxes_ is
    // rebuilt to match.
    std::vector<Rect> solve(const std::map<View*, double>& heightForWidth) {
        ConstraintSolver solver;
        boxes_.clear();
        for (View* view : placed_) {
            boxes_.emplace(view, Box{solver.addVariable(), solver.addVariable(), solver.addVariable(),
                                     solver.addVariable()});
        }

        for (const auto& constraint : constraints_) {
            const auto first = constraint->firstItem();
            const auto second = constraint->secondItem();
            LinearExpression lhs = expression(first.get(), constraint->firstAttribute());
            LinearExpression rhs = constraint->constant();
            // The right side is constant + multiplier × second attribute. For a.width == b.width ×
            // 0.5 + 10 that is 0.5·b's width variable + 10.
            if (second) rhs += expression(second.get(), constraint->secondAttribute()) * constraint->multiplier();
            // Both sides are constants when every item is view_ or fixed at its frame; such a
            // constraint is skipped whether or not it holds.
            if (lhs.terms().empty() && rhs.terms().empty()) continue;
            // A required constraint that conflicts with those before it is left out.
            solver.addConstraint(LinearConstraint(lhs, relationOf(constraint->relation()), rhs, constraint->priority()));
        }

        for (View* view : placed_) {
            const Box& box = boxes_.at(view);
            Size intrinsic = view->intrinsicContentSize();
            // Only the height is replaced by the re-measured value; the width keeps its intrinsic
            // value.
            if (auto it = heightForWidth.find(view); it != heightForWidth.end()) intrinsic.height = it->second;
            addIntrinsic(solver, box.width, intrinsic.width, *view, LayoutAxis::Horizontal);
            addIntrinsic(solver, box.height, intrinsic.height, *view, LayoutAxis::Vertical);
            const Rect frame = view->frame();
            solver.addConstraint({box.left, LinearRelation::Equal, frame.x(), positionStayPriority});
            solver.addConstraint({box.top, LinearRelation::Equal, frame.y(), positionStayPriority});
            solver.addConstraint({box.width, LinearRelation::Equal, frame.width(), sizeStayPriority});
            solver.addConstraint({box.height, LinearRelation::Equal, frame.height(), sizeStayPriority});
        }

        // Frames are listed in placed_ order, which run relies on to pair them with views by
        // index.
        std::vector<Rect> frames;
        for (View* view : placed_) {
            const Box& box = boxes_.at(view);
            frames.emplace_back(solver.value(box.left), solver.value(box.top), solver.value(box.width),
                                solver.value(box.height));
        }
        return frames;
    }

    // Adds two one-sided constraints: size ≥ intrinsic at compression-resistance priority and size
    // ≤ intrinsic at hugging priority. A negative, NaN or infinite intrinsic adds neither; the
    // !(>= 0) form is what rejects NaN.
    static void addIntrinsic(ConstraintSolver& solver, LayoutVariable size, double intrinsic, const View& view,
                             LayoutAxis axis) {
        if (!(intrinsic >= 0) || !std::isfinite(intrinsic)) return;
        solver.addConstraint({size, LinearRelation::GreaterThanOrEqual, intrinsic,
                              view.contentCompressionResistancePriority(axis)});
        solver.addConstraint({size, LinearRelation::LessThanOrEqual, intrinsic, view.contentHuggingPriority(axis)});
    }

    // view_ maps to its bounds at origin 0,0, the space its children's frames live in. A placed
    // subview maps to its variables. Any other view is a constant rectangle: a direct subview at
    // its frame, anything else converted into view_'s coordinates.
    LinearExpression expression(View* item, LayoutAttribute attribute) const {
        if (item == &view_) {
            const Rect bounds = view_.bounds();
            return attributeOf(0.0, 0.0, bounds.width(), bounds.height(), attribute);
        }
        if (auto it = boxes_.find(item); it != boxes_.end()) {
            const Box& box = it->second;
            return attributeOf(box.left, box.top, box.width, box.height, attribute);
        }
        const Rect rect = children_.count(item) != 0 ? item->frame() : item->convertRectTo(item->bounds(), &view_);
        return attributeOf(rect.x(), rect.y(), rect.width(), rect.height(), attribute);
    }

    View& view_;
    // Direct subviews of view_, by address.
    std::set<const View*> children_;
    std::vector<View*> placed_;  // subviews placed by constraints, in the order first met
    // Membership index for placed_.
    std::set<View*> placedSet_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    // Variables of each placed view for the current solve only.
    std::map<View*, Box> boxes_;
};

}  // namespace

// Each call builds a fresh Layout; nothing is kept between layouts.
void applyConstraints(View& view) {
    Layout layout(view);
    if (layout.collect()) layout.run();
}

}  // namespace platform::ui
