#pragma once
// The phone's screen: its bounds in points (320 x 568 unless configured) and its scale (2 pixels per point).

#include "platform/ui/geometry/Geometry.h"

namespace platform::ui {

class Screen {
public:
    // The main screen. Its size comes from the environment variable MERCHANT_SCREEN ("320x568") when set and
    // valid, else 320 x 568; setBoundsSize() changes it (tests, the window host).
    static Screen& main();

    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    double scale() const { return scale_; }
    void setBoundsSize(Size size);
    void setScale(double scale);

    // Parses "WxH" (e.g. "375x667"); nullopt-like {0,0} for malformed text.
    static Size parseSize(const char* text);

    // One per environment: use main().
    Screen();

private:
    Size size_{320, 568};
    double scale_ = 2;
};

}  // namespace platform::ui
