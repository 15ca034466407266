#pragma once
// Text measures of CommUtls: the bounding size of a text in a font (lines wrapped at the maximum width, no font
// leading), fractions kept. An unbounded extent is the largest finite single-precision value.

#include <string>

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/Font.h"

class TextFontSize {
public:
    // Within (maxW, unbounded).
    static platform::ui::Size sizeWithFont(const platform::ui::Font& font, double maxW,
                                           const std::string& targetString);
    // Within (maxW, maxH).
    static platform::ui::Size sizeWithFont(const platform::ui::Font& font, double maxW, double maxH,
                                           const std::string& targetString);
    // Within an unbounded width.
    static platform::ui::Size sizeWithFont(const platform::ui::Font& font, const std::string& targetString);
    static double heightWithFont(const platform::ui::Font& font, double maxW, const std::string& targetString);
    // The width within (unbounded, maxH).
    static double widthWithFont(const platform::ui::Font& font, double maxH, const std::string& targetString);
};
