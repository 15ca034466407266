/*
 * Holds read-only text with its styling and lays it out through TextLayout, both for drawing and
 * for measuring. Three mutable caches let const methods reuse their work: the last drawn layout
 * keyed on the given and own bounds sizes, the effective (possibly shrunk) font keyed on the own
 * bounds size, and the last fitting size keyed on the wrap width. Setters that change how text is
 * laid out call textLayoutChanged to drop all three, then either invalidate the intrinsic size or
 * ask for a redraw. draw and drawingExtent share layoutForBounds and textOrigin, so the painted
 * text and the reported extent match.
 */
#include "platform/ui/views/Label.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Sizes rounded up to the pixel grid of the main screen, as text sizes on the platform are.
double ceilToPixel(double v) {
    const double scale = Screen::main().scale();
    // Example at scale 2: 10.3 becomes 20.6, which rounds up to 21 and gives 10.5. The 1e-9 keeps
    // a value already on the grid, but carrying a floating-point error, from stepping up a whole
    // pixel.
    return std::ceil(v * scale - 1e-9) / scale;
}

Size ceilToPixel(Size s) { return {ceilToPixel(s.width), ceilToPixel(s.height)}; }

}  // namespace

// As with the frame constructor below, user interaction starts off.
Label::Label() { userInteractionEnabled_ = false; }

Label::Label(const Rect& frame) : View(frame) { userInteractionEnabled_ = false; }

// setPreferredMaxLayoutWidth does not call this, because keptFit_ is keyed by the wrap width and a
// new width misses the cache anyway.
void Label::textLayoutChanged() {
    keptLayout_.reset();
    keptFont_.reset();
    keptFit_.reset();
}

void Label::setText(std::string text) {
    // Equal text returns before the caches are dropped, so repeated assignments cost nothing.
    if (text == text_) return;
    text_ = std::move(text);
    textLayoutChanged();
    invalidateIntrinsicContentSize();
}

void Label::setFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    textLayoutChanged();
    invalidateIntrinsicContentSize();
}

void Label::setTextAlignment(TextAlignment alignment) {
    // Alignment moves lines without changing the measured size, so only a redraw is asked for; the
    // caches still go because the laid-out lines depend on it.
    alignment_ = alignment;
    textLayoutChanged();
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, meaning as many lines as the height allows.
    numberOfLines_ = std::max(0, lines);
    textLayoutChanged();
    invalidateIntrinsicContentSize();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    textLayoutChanged();
    invalidateIntrinsicContentSize();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    // The intrinsic size is left alone because sizeThatFits measures with font(), never the shrunk
    // font.
    adjustsFontSizeToFitWidth_ = adjusts;
    textLayoutChanged();
}

void Label::setMinimumScaleFactor(double factor) {
    // NaN and infinities become 0 (no lower limit); other values are held within 0...1.
    minimumScaleFactor_ = std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : 0;
    textLayoutChanged();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    preferredMaxLayoutWidth_ = std::isfinite(width) ? std::max(0.0, width) : 0;
    invalidateIntrinsicContentSize();
}

// Returns 0 (no limit from the height) for a non-positive line height or a non-finite height, and
// at least 1 otherwise. Example with 20-point lines: a height of 59 gives floor(2.95 + 0.05) = 3,
// while 58 gives floor(2.95) = 2.
int Label::maxLinesForHeight(double height, const Font& font) const {
    const double lineHeight = font.lineHeight();
    if (lineHeight <= 0 || !std::isfinite(height)) return 0;
    // A line counts when (nearly) all of it fits.
    const int lines = static_cast<int>(std::floor(height / lineHeight + 0.05));
    return std::max(1, lines);
}

Font Label::effectiveFont() const {
    const Size size = bounds().size;
    // Keyed only on the own bounds size; the other inputs to shrunkFont reset the cache through
    // textLayoutChanged.
    if (!keptFont_ || keptFont_->first != size) keptFont_.emplace(size, shrunkFont(size.width, size.height));
    return keptFont_->second;
}

Font Label::shrunkFont(double width, double height) const {
    if (!adjustsFontSizeToFitWidth_ || minimumScaleFactor_ >= 1 || text_.empty() || width <= 0) return font_;
    // Without a minimum factor the text shrinks as far as needed, down to one point.
    const double minSize = std::min(font_.size(), std::max(1.0, font_.size() * minimumScaleFactor_));
    if (numberOfLines_ == 1) {
        const double textWidth = TextMeasure::width(text_, font_);
        if (textWidth <= width) return font_;
        // The first guess scales by the width ratio (17 points, text 200 wide, room 150: 12.75).
        // The loop then steps down 0.25 while the measured text is still too wide, stopping at
        // minSize.
        double size = std::max(minSize, font_.size() * width / textWidth);
        while (size > minSize && TextMeasure::width(text_, font_.withSize(size)) > width) {
            size = std::max(minSize, size - 0.25);
        }
        return font_.withSize(size);
    }
    // Several lines: shrink until the wrapped text fits the height (and the line limit).
    auto fits = [&](const Font& f) {
        // Laid out with word wrapping and no line limit, so the full height and line count show,
        // whatever the label's own break mode and line count.
        const TextLayout layout = TextLayout::create(text_, f, width, 0, alignment_, LineBreakMode::WordWrap);
        return layout.size().height <= height + 0.01 && (numberOfLines_ == 0 || layout.lineCount() <= numberOfLines_);
    };
    double size = font_.size();
    while (size > minSize && !fits(font_.withSize(size))) size = std::max(minSize, size - 0.5);
    return font_.withSize(size);
}

const TextLayout& Label::layoutForBounds(const Rect& bounds) const {
    const Size own = this->bounds().size;
    // A hit needs both sizes to match: the layout depends on the given bounds, and on the own
    // bounds through the effective font. The origin is not part of the key because textOrigin
    // places the layout.
    if (keptLayout_ && keptLayout_->bounds == bounds.size && keptLayout_->ownBounds == own) return keptLayout_->layout;
    const Font font = effectiveFont();
    int lines = maxLinesForHeight(bounds.height(), font);
    // The smaller of the height's limit and numberOfLines; when the height sets no limit (0),
    // numberOfLines is used. Example: the height allows 3 lines, numberOfLines 2 gives 2, and
    // numberOfLines 0 gives 3.
    if (numberOfLines_ > 0) lines = lines > 0 ? std::min(lines, numberOfLines_) : numberOfLines_;
    keptLayout_.emplace(KeptLayout{
        bounds.size, own,
        TextLayout::create(text_, font, std::max(0.0, bounds.width()), lines, alignment_, lineBreakMode_)});
    return keptLayout_->layout;
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
    if (text_.empty()) return {bounds.x(), bounds.y(), 0, 0};
    const Font font = effectiveFont();
    // A fresh layout on each call: this path does not touch keptLayout_.
    const TextLayout layout = TextLayout::create(text_, font, std::max(0.0, bounds.width()), std::max(0, lines),
                                                 alignment_, lineBreakMode_);
    const Size size = layout.size();
    const double h = std::min(size.height, std::max(0.0, bounds.height()));
    const double y = verticalAlignment_ == LabelVerticalAlignment::Top ? bounds.y()
                                                                        : bounds.y() + (bounds.height() - h) / 2;
    double x = bounds.x();
    // Example: bounds 100 wide with text 60 wide, centred, gives x + 20. Text wider than the
    // bounds starts left of them.
    if (alignment_ == TextAlignment::Center) x += (bounds.width() - size.width) / 2;
    if (alignment_ == TextAlignment::Right) x += bounds.width() - size.width;
    return {x, y, size.width, h};
}

int Label::displayedLineCount() const { return text_.empty() ? 0 : layoutForBounds(bounds()).lineCount(); }

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return {0, 0};
    // One line: the whole text on it. Several: wrapped at the given width (none given: one line per paragraph).
    const double width = numberOfLines_ != 1 && size.width > 0 && std::isfinite(size.width) ? size.width : -1;
    if (!keptFit_ || keptFit_->first != width) {
        // Clip on one line keeps truncation out of the measurement.
        const LineBreakMode mode = numberOfLines_ == 1 ? LineBreakMode::Clip : LineBreakMode::WordWrap;
        keptFit_.emplace(width, numberOfLines_ == 0
                                    ? TextLayout::measure(text_, font_, width, alignment_, mode).size
                                    : TextLayout::create(text_, font_, width, numberOfLines_, alignment_, mode).size());
    }
    // The cache holds the unrounded size; rounding on each call uses the main screen's current
    // scale.
    return ceilToPixel(keptFit_->second);
}

Size Label::intrinsicContentSize() const {
    if (text_.empty()) return {0, 0};
    // A width of 0 becomes -1 in sizeThatFits, so the intrinsic size puts one line per paragraph.
    const double width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 0;
    return sizeThatFits({width, 0});
}

Point Label::textOrigin(const TextLayout& layout, const Rect& bounds) const {
    // Centred: half the spare height, for example bounds 50 high with a 20-high layout gives y +
    // 15. A taller layout starts above the bounds.
    const double y = verticalAlignment_ == LabelVerticalAlignment::Top
                         ? bounds.y()
                         : bounds.y() + (bounds.height() - layout.size().height) / 2;
    return {bounds.x(), y};
}

void Label::draw(Painter& painter, const Rect& bounds) const {
    if (text_.empty() || bounds.width() <= 0) return;
    const TextLayout& layout = layoutForBounds(bounds);
    const Point origin = textOrigin(layout, bounds);
    // The highlighted colour applies only when one is set; a disabled label halves the alpha of
    // whichever colour was chosen.
    Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    if (!enabled_) color = color.withAlpha(color.a * 0.5);
    // The shadow goes first so the text paints over it.
    if (shadowColor_) {
        painter.drawText(layout, {origin.x + shadowOffset_.width, origin.y + shadowOffset_.height}, *shadowColor_);
    }
    painter.drawText(layout, origin, color);
}

std::optional<Rect> Label::drawingExtent(const Rect& bounds) const {
    if (text_.empty() || bounds.width() <= 0) return Rect{};
    const TextLayout& layout = layoutForBounds(bounds);
    // The layout's lines, however alignment places lines wider than the bounds, with the shadow; glyphs may reach
    // past their boxes (slanted or tall ones) by far less than the font's size.
    const Point origin = textOrigin(layout, bounds);
    const Size size = layout.size();
    // Widened by the layout width on both sides, because alignment can push lines past either
    // edge. Example: bounds 100 wide with a 150-wide layout gives x from origin.x - 150 and width
    // 400.
    Rect box{origin.x - size.width, origin.y, bounds.width() + 2 * size.width, size.height};
    if (shadowColor_) box = box.unionWith(box.offsetBy(shadowOffset_.width, shadowOffset_.height));
    const double reach = layout.font().size();
    // Outset by the font size on every side, using the layout's font (the shrunk one when
    // shrinking).
    return box.insetBy(-reach, -reach);
}

std::optional<std::string> Label::displayedText() const {
    // Empty text reports nullopt rather than an empty string.
    if (text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace platform::ui
