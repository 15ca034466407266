#pragma once
// Looks at a drawn frame (Driver::render, kept here) by window rectangles: whether a rectangle shows anything but one colour,
// and whether two rectangles, of one frame or of two, show the same pixels. Rectangles are in window points; the
// frame's scale turns them into pixels (whole pixels inside the rectangle).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/render/RenderSurface.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Screen.h"

namespace testsupport {

class PixelProbe {
public:
    explicit PixelProbe(platform::render::RenderSurface frame, double scale = platform::ui::Screen::main().scale())
        : frame_(std::move(frame)), scale_(scale) {}

    platform::render::Pixel at(platform::ui::Point point) const {
        return frame_.pixel(static_cast<int>(std::floor(point.x * scale_)), static_cast<int>(std::floor(point.y * scale_)));
    }

    // Whether `rect` shows more than one colour (something is drawn in it: text, a picture, an edge).
    ::testing::AssertionResult showsDetail(const platform::ui::Rect& rect) const {
        const Pixels area = pixels(rect);
        if (area.width <= 0 || area.height <= 0) return ::testing::AssertionFailure() << "an empty rectangle";
        const auto first = frame_.pixel(area.x, area.y);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (!(frame_.pixel(x, y) == first)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "one colour only: " << describe(first);
    }

    // Whether `rect` here shows the same pixels as `otherRect` of `other` (of the same size).
    ::testing::AssertionResult sameAs(const platform::ui::Rect& rect, const PixelProbe& other,
                                      const platform::ui::Rect& otherRect) const {
        const Pixels mine = pixels(rect);
        const Pixels theirs = other.pixels(otherRect);
        const int width = std::min(mine.width, theirs.width);
        const int height = std::min(mine.height, theirs.height);
        if (width <= 0 || height <= 0) return ::testing::AssertionFailure() << "an empty rectangle";
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differing += !(frame_.pixel(mine.x + x, mine.y + y) == other.frame_.pixel(theirs.x + x, theirs.y + y));
        if (differing == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differing << " of " << width * height << " pixels differ";
    }
    ::testing::AssertionResult sameAs(const platform::ui::Rect& rect, const PixelProbe& other) const {
        return sameAs(rect, other, rect);
    }

    // Whether some pixel of `rect` is within `tolerance` of the opaque colour `rgb` (0xRRGGBB) in every channel.
    ::testing::AssertionResult shows(const platform::ui::Rect& rect, unsigned rgb, int tolerance = 8) const {
        const Pixels area = pixels(rect);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) {
                const auto p = frame_.pixel(x, y);
                if (std::abs(p.r - int(rgb >> 16 & 0xff)) <= tolerance && std::abs(p.g - int(rgb >> 8 & 0xff)) <= tolerance &&
                    std::abs(p.b - int(rgb & 0xff)) <= tolerance && p.a == 255)
                    return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "no pixel of colour " << std::hex << rgb;
    }

private:
    struct Pixels {
        int x, y, width, height;
    };
    Pixels pixels(const platform::ui::Rect& rect) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(rect.minX() * scale_)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(rect.minY() * scale_)));
        const int x1 = std::min(frame_.width(), static_cast<int>(std::floor(rect.maxX() * scale_)));
        const int y1 = std::min(frame_.height(), static_cast<int>(std::floor(rect.maxY() * scale_)));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static std::string describe(const platform::render::Pixel& p) {
        return "rgba(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
               std::to_string(p.a) + ")";
    }

    platform::render::RenderSurface frame_;
    double scale_;
};

}  // namespace testsupport
