#pragma once
// Constraint-based layout of one view's subviews.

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

}  // namespace platform::ui
