/*
 * Builds oval and rounded-rectangle outlines from Path's move, line, curve and arc elements,
 * returning a new closed Path.
 */
#include "platform/ui/graphics/Path.h"

#include <algorithm>
#include <numbers>

namespace platform::ui {

Path Path::ovalIn(const Rect& r) {
    // Four cubic quarter arcs (control distance 0.5523 of the radius).
    constexpr double k = 0.5522847498;
    const double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    Path p;
    // Runs right, bottom, left, top (y grows down), and curveTo takes the end before its controls.
    // For {0,0,100,50}, the first curve ends at (50,50) with controls (100,38.8) and (77.6,50).
    p.moveTo({cx + rx, cy});
    p.curveTo({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    p.curveTo({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    p.curveTo({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    p.curveTo({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    p.close();
    return p;
}

Path Path::roundedRect(const Rect& r, double radius) {
    // Half the shorter side caps the radius: a 100 x 40 rect asked for 30 gets 20, and a zero
    // width gives 0, which falls back to a plain rectangle.
    const double maxRadius = std::min(std::abs(r.width()), std::abs(r.height())) / 2;
    const double rad = std::clamp(radius, 0.0, maxRadius);
    if (rad <= 0) return rect(r);
    constexpr double pi = std::numbers::pi;
    Path p;
    p.moveTo({r.minX() + rad, r.minY()});
    p.lineTo({r.maxX() - rad, r.minY()});
    p.arc({r.maxX() - rad, r.minY() + rad}, rad, -pi / 2, 0);
    p.lineTo({r.maxX(), r.maxY() - rad});
    p.arc({r.maxX() - rad, r.maxY() - rad}, rad, 0, pi / 2);
    p.lineTo({r.minX() + rad, r.maxY()});
    p.arc({r.minX() + rad, r.maxY() - rad}, rad, pi / 2, pi);
    p.lineTo({r.minX(), r.minY() + rad});
    p.arc({r.minX() + rad, r.minY() + rad}, rad, pi, 3 * pi / 2);
    p.close();
    return p;
}

}  // namespace platform::ui
