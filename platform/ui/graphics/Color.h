/*
 * Holds a straight-alpha colour whose constructor clamps every channel into 0..1, so each factory,
 * withAlpha and the byte-based fromRGB255 and fromHex all yield in-range values.
 */
#pragma once
// A colour: red, green, blue and alpha, each 0..1 (straight alpha).

#include <algorithm>
#include <cmath>

namespace platform::ui {

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    // A default Color is opaque black.
    double a = 1;

    constexpr Color() = default;
    // Out-of-range inputs saturate: Color(1.5, -0.2, 0.3) stores (1, 0, 0.3).
    constexpr Color(double red, double green, double blue, double alpha = 1)
        : r(clamp(red)), g(clamp(green)), b(clamp(blue)), a(clamp(alpha)) {}

    bool operator==(const Color&) const = default;

    // Channels 0..255, alpha 0..1.
    static constexpr Color fromRGB255(double red, double green, double blue, double alpha = 1) {
        // Only the colour channels are divided; fromRGB255(255, 128, 0) gives (1, about 0.502, 0)
        // with alpha left as given.
        return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
    }
    // A grey level (1 = white).
    static constexpr Color white(double w = 1, double alpha = 1) { return Color(w, w, w, alpha); }
    // 0xRRGGBB.
    static constexpr Color fromHex(unsigned rgb, double alpha = 1) {
        // 0x3366CC splits into the bytes 51, 102 and 204.
        return fromRGB255((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha);
    }

    constexpr Color withAlpha(double alpha) const { return Color(r, g, b, alpha); }
    // Alpha is clamped, so this holds only for a fully transparent colour.
    bool isClear() const { return a <= 0; }

    static constexpr Color black() { return Color(0, 0, 0); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }
    static constexpr Color darkGray() { return Color(1 / 3.0, 1 / 3.0, 1 / 3.0); }
    static constexpr Color lightGray() { return Color(2 / 3.0, 2 / 3.0, 2 / 3.0); }
    static constexpr Color gray() { return Color(0.5, 0.5, 0.5); }
    static constexpr Color red() { return Color(1, 0, 0); }
    static constexpr Color green() { return Color(0, 1, 0); }
    static constexpr Color blue() { return Color(0, 0, 1); }
    static constexpr Color yellow() { return Color(1, 1, 0); }
    static constexpr Color orange() { return Color(1, 0.5, 0); }
    static constexpr Color cyan() { return Color(0, 1, 1); }
    static constexpr Color magenta() { return Color(1, 0, 1); }
    static constexpr Color purple() { return Color(0.5, 0, 0.5); }
    static constexpr Color brown() { return Color(0.6, 0.4, 0.2); }

private:
    // v != v is true only for NaN, which becomes 0; infinities clamp to 0 or 1, and plain
    // comparisons keep this usable in constexpr.
    static constexpr double clamp(double v) { return v != v ? 0 : (v < 0 ? 0 : (v > 1 ? 1 : v)); }
};

}  // namespace platform::ui
