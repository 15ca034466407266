/*
 * Applies one rule per axis. The x axis uses left margin, width and right margin, and the y axis
 * uses top margin, height and bottom margin, each part flexing when its mask bit is set.
 */
#include "platform/ui/layout/Autoresizing.h"

namespace platform::ui {

namespace {

// One axis of the rule.
void resizeAxis(double& origin, double& length, double oldSuper, double newSuper, bool flexLead, bool flexSize,
                bool flexTrail) {
    const double delta = newSuper - oldSuper;
    // Leaving early when nothing can flex also guarantees that count is at least 1 for the
    // division below.
    if (delta == 0 || !(flexLead || flexSize || flexTrail)) return;
    // The trailing margin is derived and never written back. Example: origin 10 and length 80 in a
    // superview of 100 that grows to 150, with flexible width and right margin: parts 10, 80 and
    // 10 share the 50 in proportion 80:10, so the length becomes 124.4.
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

}  // namespace

Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldSuperSize, Size newSuperSize) {
    Rect f = frame;
    resizeAxis(f.origin.x, f.size.width, oldSuperSize.width, newSuperSize.width,
               (mask & AutoresizingFlexibleLeftMargin) != 0, (mask & AutoresizingFlexibleWidth) != 0,
               (mask & AutoresizingFlexibleRightMargin) != 0);
    resizeAxis(f.origin.y, f.size.height, oldSuperSize.height, newSuperSize.height,
               (mask & AutoresizingFlexibleTopMargin) != 0, (mask & AutoresizingFlexibleHeight) != 0,
               (mask & AutoresizingFlexibleBottomMargin) != 0);
    return f;
}

}  // namespace platform::ui
