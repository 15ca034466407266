#pragma once
// Bounding sizes of text, in layout units with fractions kept: the width of the widest line and the height
// of the lines that fit within the maximum height (at least one line).

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/Font.h"

#include <string>

namespace platform::ui {

class TextMeasure {
public:
    // The largest finite single-precision value: an unbounded extent.
    static constexpr double unbounded = 3.4028234663852886e38;

    // Size of `text` in `font` within `maxSize`. With `wraps` lines break at maxSize.width (words first,
    // characters within a word too long for the width); without it, only at line breaks in the text.
    // usesFontLeading adds the font's leading to each line's height.
    static Size boundingSize(const std::string& text, const Font& font, Size maxSize, bool wraps = true,
                             bool usesFontLeading = false);

    // One line of text in `font`: its width without any limit.
    static double width(const std::string& text, const Font& font);
};

}  // namespace platform::ui
