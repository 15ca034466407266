#include "platform/ui/views/ConstraintLayout.h"

#include "platform/ui/views/LayoutConstraint.h"
#include "platform/ui/views/View.h"
#include "platform/ui/layout/ConstraintSolver.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace platform::ui {

namespace {

// Priorities that keep undetermined values where they are; a size is kept in preference to a position.
constexpr double positionStayPriority = 1;
constexpr double sizeStayPriority = 2;
constexpr double tolerance = 1e-6;
constexpr double unboundedHeight = 3.4028234663852886e38;
// Coefficients this small count as none, as in the solver.
constexpr double negligibleCoefficient = 1.0e-8;
// How far a required constraint may miss the values the others fix and still hold (the solver accepts what
// misses by less than its own 1e-8).
constexpr double consistencySlack = 1.0e-9;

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
    return LinearRelation::Equal;
}

const View* rootOf(const View* view) {
    while (auto superview = view->superview()) view = superview.get();
    return view;
}

// A rectangle's attribute, or a box's.
LinearExpression attributeOf(const LinearExpression& left, const LinearExpression& top, const LinearExpression& width,
                             const LinearExpression& height, LayoutAttribute attribute) {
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

// A rectangle's attribute as a number, computed as attributeOf computes its constant.
double attributeOf(const Rect& rect, LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading: return rect.x();
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing: return rect.x() + rect.width();
    case LayoutAttribute::Top: return rect.y();
    case LayoutAttribute::Bottom: return rect.y() + rect.height();
    case LayoutAttribute::Width: return rect.width();
    case LayoutAttribute::Height: return rect.height();
    case LayoutAttribute::CenterX: return rect.x() + rect.width() * 0.5;
    case LayoutAttribute::CenterY: return rect.y() + rect.height() * 0.5;
    case LayoutAttribute::NotAnAttribute: break;
    }
    return 0;
}

// The four values the layout finds for a subview, in this order.
enum Slot : std::uint32_t { LeftSlot, TopSlot, WidthSlot, HeightSlot, SlotCount };

// Which of a box's values make up an attribute, with their coefficients (at most two).
struct AttributeTerms {
    std::array<Slot, 2> slots{};
    std::array<double, 2> coefficients{};
    int count = 0;
};

AttributeTerms termsOf(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Leading: return {{LeftSlot}, {1.0}, 1};
    case LayoutAttribute::Right:
    case LayoutAttribute::Trailing: return {{LeftSlot, WidthSlot}, {1.0, 1.0}, 2};
    case LayoutAttribute::Top: return {{TopSlot}, {1.0}, 1};
    case LayoutAttribute::Bottom: return {{TopSlot, HeightSlot}, {1.0, 1.0}, 2};
    case LayoutAttribute::Width: return {{WidthSlot}, {1.0}, 1};
    case LayoutAttribute::Height: return {{HeightSlot}, {1.0}, 1};
    case LayoutAttribute::CenterX: return {{LeftSlot, WidthSlot}, {1.0, 0.5}, 2};
    case LayoutAttribute::CenterY: return {{TopSlot, HeightSlot}, {1.0, 0.5}, 2};
    case LayoutAttribute::NotAnAttribute: break;
    }
    return {};
}

// The constraints that concern one view's subviews this pass, with their items held for the pass.
struct Gathered {
    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    std::vector<std::shared_ptr<View>> firsts;
    std::vector<std::shared_ptr<View>> seconds;  // null where a constraint has no second item
    std::vector<View*> placed;                   // subviews placed by constraints, in the order first met
    std::unordered_map<const View*, std::uint32_t> placedIndex;
};

bool isChildOf(const View* item, const View& view) { return item != nullptr && item->superviewPointer() == &view; }

// False when no constraint concerns the subviews.
bool gather(View& view, Gathered& out) {
    const auto& subviews = view.subviews();
    // Nothing to place: the ancestors' constraints (a page's many) need no look.
    if (subviews.empty()) return false;
    const View* root = nullptr;  // of `view`, found when first needed
    auto rootOfItem = [&](const View* item) {
        if (item == &view || isChildOf(item, view)) {
            if (root == nullptr) root = rootOf(&view);
            return root;
        }
        return rootOf(item);
    };
    // A constraint is looked at where it is first met (view, subviews, ancestors). Holders far from `view` (a
    // page's content view holding every row's constraints) mostly hold constraints of deeper views: those are
    // passed over before anything is kept for them.
    std::unordered_set<const LayoutConstraint*> seen;
    auto collect = [&](const View& holder) {
        for (const auto& constraint : holder.constraints()) {
            if (!constraint || !isWellFormed(*constraint)) continue;
            auto first = constraint->firstItem();
            auto second = constraint->secondItem();
            if (!first || (constraint->hasSecondItem() && !second)) continue;
            const bool firstIsChild = isChildOf(first.get(), view);
            const bool secondIsChild = isChildOf(second.get(), view);
            if (!firstIsChild && !secondIsChild) continue;
            // A deeper first item is placed by its own superview's layout.
            if (!firstIsChild && first.get() != &view && first->isDescendantOfView(&view)) continue;
            if (second && rootOfItem(second.get()) != rootOfItem(first.get())) continue;
            if (!seen.insert(constraint.get()).second) continue;
            for (View* item : {first.get(), second.get()}) {
                if (item != nullptr && isChildOf(item, view) && !item->translatesAutoresizingMaskIntoConstraints() &&
                    out.placedIndex.emplace(item, static_cast<std::uint32_t>(out.placed.size())).second) {
                    out.placed.push_back(item);
                }
            }
            out.constraints.push_back(constraint);
            out.firsts.push_back(std::move(first));
            out.seconds.push_back(std::move(second));
        }
    };
    collect(view);
    for (const auto& subview : subviews) collect(*subview);
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) collect(*ancestor);
    return !out.placed.empty();
}

// The constant of `lhs - rhs` for a constraint: the numbers its items stand for this pass (the view's own
// content area, the frames of views not placed here) and its own constant; placed subviews contribute nothing.
double constantOf(const Gathered& gathered, std::size_t index, const View& view) {
    auto numberOf = [&](const View* item, LayoutAttribute attribute) {
        if (item == &view) {
            const Rect bounds = view.bounds();
            return attributeOf(Rect{0.0, 0.0, bounds.width(), bounds.height()}, attribute);
        }
        if (gathered.placedIndex.count(item) != 0) return 0.0;
        const Rect rect = isChildOf(item, view) ? item->frame() : item->convertRectTo(item->bounds(), &view);
        return attributeOf(rect, attribute);
    };
    const LayoutConstraint& constraint = *gathered.constraints[index];
    const double lhs = numberOf(gathered.firsts[index].get(), constraint.firstAttribute());
    double rhs = constraint.constant();
    if (const View* second = gathered.seconds[index].get())
        rhs += numberOf(second, constraint.secondAttribute()) * constraint.multiplier();
    return lhs - rhs;
}

}  // namespace

// What one view's layout keeps between passes. Made for one set of constraints (in order, with their priorities)
// and the subviews they place; remade when either changes.
struct ConstraintLayout::Plan {
    struct Term {
        std::uint32_t variable;  // 4 x placed index + slot
        double coefficient;
    };
    // One constraint as `sum(terms) + constant relation 0`.
    struct Equation {
        std::uint32_t firstTerm = 0;
        std::uint32_t termCount = 0;
        LinearRelation relation = LinearRelation::Equal;
        bool required = false;
        bool hasVariables = false;  // false: it relates views this layout does not place, and is left out
        double constant = 0;
        std::int64_t determines = -1;  // the variable it fixes, in the propagation
    };
    // The inputs of a whole solve, to tell whether it would find anything new.
    struct SolveInputs {
        std::vector<double> constants;
        std::vector<double> intrinsics;  // per view: width, height and the four priorities
        std::vector<Rect> frames;
        bool operator==(const SolveInputs&) const = default;
    };

    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    std::vector<double> priorities;
    std::vector<View*> placed;

    std::vector<Term> terms;
    std::vector<Equation> equations;  // one per constraint
    // Every value is fixed by a required equality of one unknown, in `order`; the remaining required constraints
    // are checked against the values.
    bool propagates = false;
    std::vector<std::uint32_t> order;
    std::vector<double> values;
    bool valuesCurrent = false;  // `values` solve the equations with their current constants
    std::vector<char> dirty;
    std::vector<char> changed;

    std::optional<SolveInputs> lastSolve;
    bool lastSolveMeasured = false;  // the last whole solve asked wrapping content for its height

    explicit Plan(const Gathered& gathered) : constraints(gathered.constraints), placed(gathered.placed) {
        for (const auto& constraint : constraints) priorities.push_back(constraint->priority());
        analyse(gathered);
    }

    bool matches(const Gathered& gathered) const {
        if (gathered.constraints != constraints || gathered.placed != placed) return false;
        for (std::size_t i = 0; i < constraints.size(); ++i)
            if (constraints[i]->priority() != priorities[i]) return false;
        return true;
    }

    void analyse(const Gathered& gathered) {
        const std::size_t variableCount = placed.size() * SlotCount;
        equations.resize(constraints.size());
        std::vector<double> combined(variableCount, 0.0);
        std::vector<std::uint32_t> touched;
        for (std::size_t i = 0; i < constraints.size(); ++i) {
            const LayoutConstraint& constraint = *constraints[i];
            Equation& equation = equations[i];
            equation.relation = relationOf(constraint.relation());
            equation.required = constraint.priority() >= LayoutPriority::required;
            equation.firstTerm = static_cast<std::uint32_t>(terms.size());
            // lhs - multiplier x rhs, each term of a placed item once, like terms summed.
            auto add = [&](const View* item, LayoutAttribute attribute, double factor) {
                auto it = gathered.placedIndex.find(item);
                if (it == gathered.placedIndex.end()) return;
                equation.hasVariables = true;
                const AttributeTerms parts = termsOf(attribute);
                for (int k = 0; k < parts.count; ++k) {
                    const double coefficient = parts.coefficients[k] * factor;
                    if (std::fabs(coefficient) < negligibleCoefficient) continue;
                    const std::uint32_t variable = it->second * SlotCount + parts.slots[k];
                    if (combined[variable] == 0.0) touched.push_back(variable);
                    combined[variable] += coefficient;
                }
            };
            add(gathered.firsts[i].get(), constraint.firstAttribute(), 1.0);
            if (const View* second = gathered.seconds[i].get())
                add(second, constraint.secondAttribute(), -constraint.multiplier());
            for (std::uint32_t variable : touched) {
                if (std::fabs(combined[variable]) >= negligibleCoefficient) terms.push_back({variable, combined[variable]});
                combined[variable] = 0.0;
            }
            touched.clear();
            equation.termCount = static_cast<std::uint32_t>(terms.size()) - equation.firstTerm;
        }
        propagates = findPropagation(variableCount);
        values.assign(variableCount, 0.0);
        dirty.assign(equations.size(), 0);
        changed.assign(variableCount, 0);
    }

    bool fixes(const Equation& equation) const {
        return equation.hasVariables && equation.required && equation.relation == LinearRelation::Equal &&
               equation.termCount > 0;
    }

    // Orders the required equalities that each fix one value from values fixed before; true when they fix all.
    bool findPropagation(std::size_t variableCount) {
        std::vector<std::uint32_t> unknowns(equations.size(), 0);
        std::vector<std::uint32_t> offsets(variableCount + 1, 0);
        for (const Equation& equation : equations) {
            if (!fixes(equation)) continue;
            for (std::uint32_t t = 0; t < equation.termCount; ++t) ++offsets[terms[equation.firstTerm + t].variable + 1];
        }
        for (std::size_t v = 0; v < variableCount; ++v) offsets[v + 1] += offsets[v];
        std::vector<std::uint32_t> uses(offsets.back());
        std::vector<std::uint32_t> fill(offsets.begin(), offsets.end() - 1);
        std::vector<std::uint32_t> ready;
        for (std::uint32_t e = 0; e < equations.size(); ++e) {
            const Equation& equation = equations[e];
            if (!fixes(equation)) continue;
            unknowns[e] = equation.termCount;
            for (std::uint32_t t = 0; t < equation.termCount; ++t) uses[fill[terms[equation.firstTerm + t].variable]++] = e;
            if (unknowns[e] == 1) ready.push_back(e);
        }
        std::vector<char> known(variableCount, 0);
        std::size_t knownCount = 0;
        for (std::size_t next = 0; next < ready.size(); ++next) {
            const std::uint32_t e = ready[next];
            if (unknowns[e] != 1) continue;  // fixed meanwhile by another: a check
            Equation& equation = equations[e];
            std::uint32_t variable = 0;
            for (std::uint32_t t = 0; t < equation.termCount; ++t) {
                if (!known[terms[equation.firstTerm + t].variable]) variable = terms[equation.firstTerm + t].variable;
            }
            equation.determines = variable;
            order.push_back(e);
            known[variable] = 1;
            ++knownCount;
            for (std::uint32_t u = offsets[variable]; u < offsets[variable + 1]; ++u) {
                if (--unknowns[uses[u]] == 1) ready.push_back(uses[u]);
            }
        }
        return knownCount == variableCount;
    }

    // Updates the values from this pass's constants, recomputing only what a changed constant reaches. False when
    // a required constraint no longer holds (the layout then needs the whole solve).
    bool propagate(const Gathered& gathered, const View& view) {
        bool any = !valuesCurrent;
        for (std::size_t i = 0; i < equations.size(); ++i) {
            Equation& equation = equations[i];
            if (!equation.hasVariables) continue;
            const double constant = constantOf(gathered, i, view);
            if (constant != equation.constant || !valuesCurrent) {
                equation.constant = constant;
                dirty[i] = 1;
                any = true;
            }
        }
        if (!any) return true;

        auto sumOthers = [&](const Equation& equation, std::int64_t skip, bool& reached) {
            double sum = equation.constant;
            for (std::uint32_t t = 0; t < equation.termCount; ++t) {
                const Term& term = terms[equation.firstTerm + t];
                if (term.variable == skip) continue;
                reached = reached || changed[term.variable];
                sum += term.coefficient * values[term.variable];
            }
            return sum;
        };
        for (std::uint32_t e : order) {
            const Equation& equation = equations[e];
            bool reached = dirty[e] != 0 || !valuesCurrent;
            const double others = sumOthers(equation, equation.determines, reached);
            if (!reached) continue;
            double coefficient = 0;
            for (std::uint32_t t = 0; t < equation.termCount; ++t)
                if (terms[equation.firstTerm + t].variable == equation.determines)
                    coefficient = terms[equation.firstTerm + t].coefficient;
            const double value = -others / coefficient;
            if (value != values[equation.determines] || !valuesCurrent) {
                values[equation.determines] = value;
                changed[equation.determines] = 1;
            }
        }
        bool holds = true;
        for (std::size_t i = 0; i < equations.size() && holds; ++i) {
            const Equation& equation = equations[i];
            if (!equation.hasVariables || !equation.required || equation.determines >= 0) continue;
            bool reached = dirty[i] != 0 || !valuesCurrent;
            const double residual = sumOthers(equation, -1, reached);
            if (!reached) continue;
            switch (equation.relation) {
            case LinearRelation::Equal: holds = std::fabs(residual) <= consistencySlack; break;
            case LinearRelation::LessThanOrEqual: holds = residual <= consistencySlack; break;
            case LinearRelation::GreaterThanOrEqual: holds = residual >= -consistencySlack; break;
            }
        }
        std::fill(dirty.begin(), dirty.end(), 0);
        std::fill(changed.begin(), changed.end(), 0);
        valuesCurrent = holds;
        return holds;
    }

    void placeFromValues() const {
        for (std::size_t p = 0; p < placed.size(); ++p) {
            const double* v = &values[p * SlotCount];
            const Rect frame{v[LeftSlot], v[TopSlot], v[WidthSlot], v[HeightSlot]};
            if (placed[p]->frame() != frame) placed[p]->setFrame(frame);
        }
    }

    // The whole solve, for layouts that propagation does not settle: every constraint, the intrinsic sizes and
    // the current frames (to keep what nothing determines) in one solver. Skipped when nothing it reads changed.
    void solveWhole(const Gathered& gathered, View& view) {
        SolveInputs inputs;
        inputs.constants.reserve(constraints.size());
        for (std::size_t i = 0; i < constraints.size(); ++i) inputs.constants.push_back(constantOf(gathered, i, view));
        std::vector<Size> intrinsics;
        for (View* item : placed) {
            const Size intrinsic = item->intrinsicContentSize();
            intrinsics.push_back(intrinsic);
            inputs.intrinsics.insert(inputs.intrinsics.end(),
                                     {intrinsic.width, intrinsic.height,
                                      item->contentHuggingPriority(LayoutAxis::Horizontal),
                                      item->contentHuggingPriority(LayoutAxis::Vertical),
                                      item->contentCompressionResistancePriority(LayoutAxis::Horizontal),
                                      item->contentCompressionResistancePriority(LayoutAxis::Vertical)});
            inputs.frames.push_back(item->frame());
        }
        if (lastSolve && !lastSolveMeasured && *lastSolve == inputs) return;

        std::map<View*, double> heightForWidth;
        std::vector<Rect> frames = solve(gathered, view, intrinsics, heightForWidth);
        // Content narrower than it asks for (wrapping text) is measured again at its width, once.
        for (std::size_t p = 0; p < placed.size(); ++p) {
            const Rect& frame = frames[p];
            const Size intrinsic = intrinsics[p];
            if (intrinsic.width < 0 || intrinsic.height < 0 || frame.width() >= intrinsic.width - tolerance) continue;
            const double height = placed[p]->sizeThatFits(Size{frame.width(), unboundedHeight}).height;
            if (std::isfinite(height) && height > intrinsic.height + tolerance) heightForWidth[placed[p]] = height;
        }
        if (!heightForWidth.empty()) frames = solve(gathered, view, intrinsics, heightForWidth);
        lastSolve = std::move(inputs);
        lastSolveMeasured = !heightForWidth.empty();
        valuesCurrent = false;

        for (std::size_t p = 0; p < placed.size(); ++p) {
            if (placed[p]->frame() != frames[p]) placed[p]->setFrame(frames[p]);
        }
    }

    std::vector<Rect> solve(const Gathered& gathered, const View& view, const std::vector<Size>& intrinsics,
                            const std::map<View*, double>& heightForWidth) const {
        ConstraintSolver solver;
        std::vector<std::array<LayoutVariable, SlotCount>> boxes;
        boxes.reserve(placed.size());
        for (std::size_t p = 0; p < placed.size(); ++p)
            boxes.push_back({solver.addVariable(), solver.addVariable(), solver.addVariable(), solver.addVariable()});

        auto expression = [&](const View* item, LayoutAttribute attribute) -> LinearExpression {
            if (item == &view) {
                const Rect bounds = view.bounds();
                return attributeOf(0.0, 0.0, bounds.width(), bounds.height(), attribute);
            }
            if (auto it = gathered.placedIndex.find(item); it != gathered.placedIndex.end()) {
                const auto& box = boxes[it->second];
                return attributeOf(box[LeftSlot], box[TopSlot], box[WidthSlot], box[HeightSlot], attribute);
            }
            const Rect rect = isChildOf(item, view) ? item->frame() : item->convertRectTo(item->bounds(), &view);
            return attributeOf(rect.x(), rect.y(), rect.width(), rect.height(), attribute);
        };
        for (std::size_t i = 0; i < constraints.size(); ++i) {
            const LayoutConstraint& constraint = *constraints[i];
            const View* second = gathered.seconds[i].get();
            LinearExpression lhs = expression(gathered.firsts[i].get(), constraint.firstAttribute());
            LinearExpression rhs = constraint.constant();
            if (second) rhs += expression(second, constraint.secondAttribute()) * constraint.multiplier();
            if (lhs.terms().empty() && rhs.terms().empty()) continue;
            // A required constraint that conflicts with those before it is left out.
            solver.addConstraint(LinearConstraint(lhs, relationOf(constraint.relation()), rhs, constraint.priority()));
        }

        for (std::size_t p = 0; p < placed.size(); ++p) {
            View* item = placed[p];
            const auto& box = boxes[p];
            Size intrinsic = intrinsics[p];
            if (auto it = heightForWidth.find(item); it != heightForWidth.end()) intrinsic.height = it->second;
            addIntrinsic(solver, box[WidthSlot], intrinsic.width, *item, LayoutAxis::Horizontal);
            addIntrinsic(solver, box[HeightSlot], intrinsic.height, *item, LayoutAxis::Vertical);
            const Rect frame = item->frame();
            solver.addConstraint({box[LeftSlot], LinearRelation::Equal, frame.x(), positionStayPriority});
            solver.addConstraint({box[TopSlot], LinearRelation::Equal, frame.y(), positionStayPriority});
            solver.addConstraint({box[WidthSlot], LinearRelation::Equal, frame.width(), sizeStayPriority});
            solver.addConstraint({box[HeightSlot], LinearRelation::Equal, frame.height(), sizeStayPriority});
        }

        std::vector<Rect> frames;
        frames.reserve(placed.size());
        for (const auto& box : boxes) {
            frames.emplace_back(solver.value(box[LeftSlot]), solver.value(box[TopSlot]), solver.value(box[WidthSlot]),
                                solver.value(box[HeightSlot]));
        }
        return frames;
    }

    static void addIntrinsic(ConstraintSolver& solver, LayoutVariable size, double intrinsic, const View& view,
                             LayoutAxis axis) {
        if (!(intrinsic >= 0) || !std::isfinite(intrinsic)) return;
        solver.addConstraint({size, LinearRelation::GreaterThanOrEqual, intrinsic,
                              view.contentCompressionResistancePriority(axis)});
        solver.addConstraint({size, LinearRelation::LessThanOrEqual, intrinsic, view.contentHuggingPriority(axis)});
    }
};

ConstraintLayout::ConstraintLayout() = default;
ConstraintLayout::~ConstraintLayout() = default;

void ConstraintLayout::apply(View& view) {
    Gathered gathered;
    if (!gather(view, gathered)) {
        plan_.reset();
        return;
    }
    if (!plan_ || !plan_->matches(gathered)) plan_ = std::make_unique<Plan>(gathered);
    // Values that the required equalities fix are the solution whatever else holds: the optional constraints,
    // the intrinsic sizes and the current frames cannot move them.
    if (plan_->propagates && plan_->propagate(gathered, view)) {
        plan_->lastSolve.reset();
        plan_->placeFromValues();
        return;
    }
    plan_->solveWhole(gathered, view);
}

void applyConstraints(View& view) { ConstraintLayout().apply(view); }

}  // namespace platform::ui
