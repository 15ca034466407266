/*
 * Builds font values whose size is always finite and positive, and derives bold and italic from a
 * requested name. Metrics come from the shared TextContext, which caches the face's ascent,
 * descent and leading. familyName and prepare pass straight through to it.
 */
#include "platform/ui/text/Font.h"

#include "platform/ui/text/TextContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

constexpr double defaultSize = 17;

// Zero, negative, infinite or NaN sizes all fall back to 17, so every font has a usable size; for
// example, -3 gives 17.
double sanitizedSize(double size) { return std::isfinite(size) && size > 0 ? size : defaultSize; }

TextContext::Face face(const Font& font) { return {font.size(), font.isBold(), font.isItalic()}; }

// Case-insensitive substring test: "Helvetica-BoldOblique" matches both "bold" and "oblique".
bool names(const std::string& name, const char* word) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

Font::Font() : Font("System", defaultSize, false) {}

Font::Font(std::string name, double size, bool bold, bool italic)
    : name_(std::move(name)), size_(sanitizedSize(size)), bold_(bold), italic_(italic) {}

Font Font::systemFont(double size) { return Font("System", size, false); }

Font Font::boldSystemFont(double size) { return Font("System-Bold", size, true); }

Font Font::italicSystemFont(double size) { return Font("System-Italic", size, false, true); }

Font Font::fontWithName(const std::string& name, double size) {
    return Font(name, size, names(name, "bold"), names(name, "italic") || names(name, "oblique"));
}

const std::string& Font::familyName() { return TextContext::familyName(); }

void Font::prepare() { TextContext::prepare(); }

Font Font::withSize(double size) const { return Font(name_, size, bold_, italic_); }

Font Font::withItalic() const { return Font(name_, size_, bold_, true); }

double Font::ascender() const { return TextContext::shared().metrics(face(*this)).ascender; }

double Font::descender() const { return TextContext::shared().metrics(face(*this)).descender; }

double Font::leading() const { return TextContext::shared().metrics(face(*this)).leading; }

// TextContext clamps leading at zero, so the line height is never below ascender plus descender.
double Font::lineHeight() const {
    const auto& metrics = TextContext::shared().metrics(face(*this));
    return metrics.ascender + metrics.descender + metrics.leading;
}

std::string Font::pangoDescription() const {
    char size[32];
    // %g drops trailing zeros: 14 prints as "14px" and 14.5 as "14.5px".
    std::snprintf(size, sizeof size, "%gpx", size_);
    return familyName() + (bold_ ? " Bold" : "") + (italic_ ? " Italic" : "") + " " + size;
}

}  // namespace platform::ui
