/*
 * Implements Painter so tests can check what a view drew without rendering anything. Saves,
 * transforms and clips do nothing, fills and strokes only bump a counter, and each image or text
 * draw is appended to a public list in call order. A text entry keeps the layout's string, line
 * count, font size and italic flag, plus a baseline taken from the origin. utf16Length forwards to
 * platform::Text for tests that compare text lengths in UTF-16 units.
 */
#pragma once
// A painter that records what views draw, for tests of view content.

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/text/TextLayout.h"

#include <string>
#include <vector>

namespace platform::ui::uitest {

class RecordingPainter : public Painter {
public:
    struct TextCall {
        std::string text;
        Point origin;
        Color color;
        int lines;
        double fontSize;
        bool italic;
        double baselineY;  // origin.y plus the layout's first baseline
    };
    struct ImageCall {
        // Holds the address of the Image passed to drawImage, not a copy, so that image must
        // outlive any read of this entry.
        const Image* image;
        Rect rect;
    };
    std::vector<TextCall> texts;
    std::vector<ImageCall> images;
    int fills = 0;
    int strokes = 0;

    // State, transform and clip calls are empty, so recorded origins and rects are the arguments
    // exactly as passed, not mapped through any transform or clip.
    void save() override {}
    void restore() override {}
    void translate(double, double) override {}
    void scale(double, double) override {}
    void rotate(double) override {}
    void concat(const AffineTransform&) override {}
    void clipToRect(const Rect&) override {}
    void clipToRoundedRect(const Rect&, double) override {}
    void fillRect(const Rect&, const Color&) override { ++fills; }
    void fillRoundedRect(const Rect&, double, const Color&) override { ++fills; }
    void strokeRect(const Rect&, double, const Color&) override { ++strokes; }
    void strokeRoundedRect(const Rect&, double, double, const Color&) override { ++strokes; }
    void fillPath(const Path&, const Color&) override { ++fills; }
    void strokePath(const Path&, double, const Color&) override { ++strokes; }
    // The final double argument is not recorded.
    void drawImage(const Image& image, const Rect& rect, double) override { images.push_back({&image, rect}); }
    void drawText(const TextLayout& layout, Point origin, const Color& color) override {
        texts.push_back({layout.text(), origin, color, layout.lineCount(), layout.font().size(),
                         layout.font().isItalic(), origin.y + layout.baseline()});
    }
};

}  // namespace platform::ui::uitest

#include "platform/foundation/Text.h"

namespace platform::ui::uitest {

inline std::size_t utf16Length(const std::string& text) { return platform::Text::utf16Length(text); }

}  // namespace platform::ui::uitest
