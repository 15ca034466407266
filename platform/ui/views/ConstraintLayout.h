#pragma once
// Constraint-based layout of one view's subviews.

#include <memory>

namespace platform::ui {

class View;

// Solves the constraints that place `view`'s direct subviews and sets those subviews' frames.
// The constraints come from `view`, its subviews and its ancestors; a constraint counts here when one of its
// items is a direct subview of `view` that takes its frame from constraints
// (translatesAutoresizingMaskIntoConstraints off), unless its first item lies deeper inside `view` (that one
// is solved when its own superview lays out). In the solution:
//   - `view` itself stands for its content area: left/top 0, width/height of its bounds;
//   - other views (subviews placed by frame, views elsewhere in the tree) are fixed at their current frames;
//   - a subview's intrinsic content size holds at its hugging and compression-resistance priorities, and a
//     subview whose width comes out narrower than its content asks again for its height at that width
//     (sizeThatFits), so wrapping text grows tall;
//   - whatever stays undetermined keeps its current frame value.
// Conflicting required constraints: the later one is left out. Subviews in no such constraint keep their frames.
void applyConstraints(View& view);

// What the constraint layout of one view keeps from pass to pass, so that a pass costs what changed: the
// constraints are analysed once and kept while the same constraints stand; when the required equalities fix
// every value one by one (the usual page: each edge pinned to a neighbour or a number), a changed constant
// recomputes only the values that follow from it, and a pass with nothing changed computes nothing. Other
// layouts are solved whole, and only when something they depend on changed. The results are those of
// applyConstraints above.
class ConstraintLayout {
public:
    ConstraintLayout();
    ~ConstraintLayout();
    ConstraintLayout(const ConstraintLayout&) = delete;
    ConstraintLayout& operator=(const ConstraintLayout&) = delete;

    // Applies the constraints that place `view`'s subviews, as applyConstraints does; always the same view.
    void apply(View& view);

private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

}  // namespace platform::ui
