/*
 * Keeps the main screen's point size and scale. The constructor seeds the size from the
 * environment variable through parseSize, falling back to 320 x 568, and the setters drop
 * non-finite, empty or non-positive values.
 */
#include "platform/ui/graphics/Screen.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include "platform/foundation/Environment.h"

namespace platform::ui {

namespace {

constexpr Size defaultSize{320, 568};

Size configuredSize() {
    const Size size = Screen::parseSize(std::getenv("MERCHANT_SCREEN"));
    return size.isEmpty() ? defaultSize : size;
}

}  // namespace

Screen::Screen() : size_(configuredSize()) {}

Screen& Screen::main() { return Environment::current().get<Screen>(); }

void Screen::setBoundsSize(Size size) {
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.isEmpty()) return;
    size_ = size;
}

void Screen::setScale(double scale) {
    if (std::isfinite(scale) && scale > 0) scale_ = scale;
}

Size Screen::parseSize(const char* text) {
    if (text == nullptr) return {};
    const std::string s(text);
    const auto x = s.find_first_of("xX");
    // Splits at the first x or X, which must have text on both sides, so "375x" and "x667" give
    // {0,0}.
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return {};
    auto number = [](const std::string& part) -> double {
        // Each side must be 1 to 6 plain digits, so signs, decimals and spaces are rejected and
        // stod cannot overflow; "0x100" still fails below.
        if (part.empty() || part.size() > 6) return 0;
        for (char c : part) {
            if (c < '0' || c > '9') return 0;
        }
        return std::stod(part);
    };
    const double w = number(s.substr(0, x));
    const double h = number(s.substr(x + 1));
    if (w <= 0 || h <= 0) return {};
    return {w, h};
}

}  // namespace platform::ui
