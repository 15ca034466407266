#pragma once
// The autoresizing rule: how a view's frame follows a change of its superview's size, by the view's mask.

#include "platform/ui/Geometry.h"

namespace platform::ui {

// How a view resizes when its superview's bounds change (flags, combined with |).
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

// `frame` (untransformed, in the superview's coordinates) once the superview's size has changed from `oldSuperSize`
// to `newSuperSize`. On each axis the flexible parts of `mask` (leading margin, size, trailing margin) share the
// change in proportion to their current lengths, or equally when those are all 0 (growth from zero size).
Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldSuperSize, Size newSuperSize);

}  // namespace platform::ui
