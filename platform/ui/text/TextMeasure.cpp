#include "platform/ui/text/TextMeasure.h"

#include "platform/ui/text/TextContext.h"
#include "platform/ui/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

bool bounded(double extent) { return std::isfinite(extent) && extent > 0 && extent < TextMeasure::unbounded; }

}  // namespace

Size TextMeasure::boundingSize(const std::string& text, const Font& font, Size maxSize, bool wraps,
                               bool usesFontLeading) {
    if (text.empty()) return Size{0, 0};
    const double width = wraps && bounded(maxSize.width) ? maxSize.width : -1;
    const double maxHeight = bounded(maxSize.height) ? maxSize.height : unbounded;
    // A bounded height needs only the lines that can fit in it: no line is shorter than half the font's size, so
    // a line limit past that many keeps the result and makes the cost follow the height, not the text's length.
    int lineLimit = 0;
    if (width >= 0 && maxHeight < unbounded) {
        const double shortestLine = std::max(1.0, font.size() * 0.5);
        lineLimit = static_cast<int>(std::min(1e6, std::floor(std::max(0.0, maxHeight) / shortestLine))) + 2;
    }
    const double leading = usesFontLeading ? font.leading() : 0.0;
    if (lineLimit == 0 && maxHeight >= unbounded && text.size() > TextLayout::kMeasurePieceBytes) {
        // Every line counts: a long text is measured in pieces (see TextLayout::measure).
        const TextLayout::Measure all = TextLayout::measure(text, font, width);
        return Size{all.size.width, all.size.height + all.lines * leading};
    }
    const TextLayout layout = TextLayout::create(text, font, width, lineLimit);

    // Whole lines that fit within the height, at least one.
    double usedWidth = 0;
    double usedHeight = 0;
    int lines = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.pangoLayout());
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double bottom = (logical.y + logical.height) / double(PANGO_SCALE) + (lines + 1) * leading;
        if (lines > 0 && bottom > maxHeight + 1e-6) break;
        ++lines;
        usedHeight = bottom;
        usedWidth = std::max(usedWidth, logical.width / double(PANGO_SCALE));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return Size{usedWidth, usedHeight};
}

double TextMeasure::width(const std::string& text, const Font& font) {
    return TextContext::shared().lineWidth(text, {font.size(), font.isBold(), font.isItalic()},
                                           [&] { return TextLayout::create(text, font).size().width; });
}

}  // namespace platform::ui
