#include "platform/ui/text/TextLayout.h"

#include "platform/ui/text/TextContext.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace platform::ui {

namespace {

// Pango measures in ints of 1/1024 unit; wider limits than this count as none.
constexpr double largestPangoExtent = double(INT_MAX / 2) / PANGO_SCALE;

// No glyph of a text we lay out is narrower than this share of the font size (spaces and "i" are about a quarter);
// it bounds how many characters a line of a given width can hold.
constexpr double kNarrowestGlyph = 0.15;
// A line that is never wrapped keeps at most this many bytes: far wider than any screen.
constexpr std::size_t kLongestUnwrappedLine = 16 * 1024;

std::string validUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

// `bytes` moved back to the start of the UTF-8 character it falls in (or the text's end).
std::size_t characterBoundary(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

// The first `maxLines` + 1 paragraphs of `text`, each cut to kLongestUnwrappedLine: all that lines which never wrap
// can show of it (the extra paragraph tells that text is left over).
std::string unwrappedVisiblePart(std::string_view text, int maxLines) {
    std::string out;
    std::size_t start = 0;
    for (int paragraph = 0; paragraph <= maxLines && start <= text.size(); ++paragraph) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string_view line = text.substr(start, end - start);
        line = line.substr(0, characterBoundary(line, kLongestUnwrappedLine));
        out.append(line);
        if (end == text.size()) break;
        // Keep a "\r\n" pair whole, so it stays one break.
        const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        out.append(text.substr(end, breakLength));
        start = end + breakLength;
    }
    return out;
}

void setText(PangoLayout* layout, const std::string& text) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
}

// Byte index in the layout's text where line `index` starts.
int lineStart(PangoLayout* layout, int index) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, index);
    return line != nullptr ? line->start_index : 0;
}

int lineEnd(PangoLayout* layout, int index) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, index);
    return line != nullptr ? line->start_index + line->length : 0;
}

// Shows `maximum` lines of `text`, the last one ending in an ellipsis.
void truncateTail(PangoLayout* layout, const std::string& text, int maximum, const Font& font) {
    const auto cut = static_cast<std::size_t>(lineStart(layout, maximum - 1));
    const auto end = static_cast<std::size_t>(lineEnd(layout, maximum - 1));
    if (end < text.size() && (text[end] == '\n' || text[end] == '\r')) {
        // The last visible line ends its paragraph: the ellipsis follows it when it still fits there.
        setText(layout, text.substr(0, end) + "\u2026");
        if (pango_layout_get_line_count(layout) == maximum) return;
    }
    // The last visible line takes the rest of the text as one paragraph and Pango cuts it with an
    // ellipsis where it overflows; the lines before it stay as they were.
    // More than a few lines' worth of the rest only costs time: the ellipsis comes within the first line of it.
    const double width = pango_layout_get_width(layout) / double(PANGO_SCALE);
    const double perLine = std::ceil(std::max(0.0, width) / std::max(1.0, font.size() * kNarrowestGlyph)) + 1;
    const auto restLimit = static_cast<std::size_t>(std::min(double(text.size()), 4 * (perLine * 4 + 2)));
    std::string rest = text.substr(cut, characterBoundary(std::string_view(text).substr(cut), restLimit));
    std::replace(rest.begin(), rest.end(), '\n', ' ');
    std::replace(rest.begin(), rest.end(), '\r', ' ');
    setText(layout, text.substr(0, cut) + rest);
    int kept = 0;
    for (int i = 0; i < maximum - 1; ++i) {
        PangoRectangle logical;
        pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, i), nullptr, &logical);
        kept += logical.height;
    }
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    // Room for exactly `maximum` lines: the height of those kept plus most of one more.
    const int lineHeight = static_cast<int>(std::lround(font.lineHeight() * PANGO_SCALE));
    pango_layout_set_height(layout, kept + lineHeight + lineHeight / 2);
}

}  // namespace

void TextLayout::Unref::operator()(PangoLayout* layout) const {
    if (layout != nullptr) g_object_unref(layout);
}

TextLayout::TextLayout(const TextLayout& other)
    : text_(other.text_), font_(other.font_), width_(other.width_), maxLines_(other.maxLines_),
      alignment_(other.alignment_), lineBreakMode_(other.lineBreakMode_),
      layout_(other.layout_ ? pango_layout_copy(other.layout_.get()) : nullptr), size_(other.size_),
      lineCount_(other.lineCount_), baseline_(other.baseline_) {}

TextLayout& TextLayout::operator=(const TextLayout& other) {
    if (this != &other) {
        TextLayout copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

TextLayout TextLayout::create(const std::string& text, const Font& font, double width, int maxLines,
                              TextAlignment alignment, LineBreakMode lineBreakMode) {
    const double limitedWidth = std::isfinite(width) && width >= 0 ? std::min(width, largestPangoExtent) : -1;
    const int limitedLines = std::max(0, maxLines);
    const bool wraps = limitedWidth >= 0 && lineBreakMode != LineBreakMode::Clip;
    if (limitedLines == 0) return make(text, font, limitedWidth, 0, alignment, lineBreakMode);
    if (!wraps) return make(unwrappedVisiblePart(text, limitedLines), font, limitedWidth, limitedLines, alignment,
                            lineBreakMode);

    // Laying out a text costs time in proportion to its length (and more for one long paragraph), so only a part
    // that reaches past the last visible line is laid out: the lines before the last one of a part are the same as
    // the whole text's. The first guess is lines of half-width characters; a guess that falls short doubles, so
    // all the tries together cost about twice the last one.
    const double charactersPerLine = std::ceil(limitedWidth / std::max(1.0, font.size() * 0.5)) + 1;
    std::size_t budget = static_cast<std::size_t>(
        std::min(double(text.size()), (limitedLines + 2) * (charactersPerLine * 3 + 1)));
    for (;;) {
        const std::size_t cut = characterBoundary(text, budget);
        if (cut >= text.size()) break;
        TextLayout part = make(std::string_view(text).substr(0, cut), font, limitedWidth, 0, alignment,
                               LineBreakMode::WordWrap);
        if (part.lineCount() > limitedLines + 1) {
            // Enough: lay the part out for real (line limit, ellipsis), without its last, possibly cut, line.
            return make(std::string_view(text).substr(0, cut), font, limitedWidth, limitedLines, alignment,
                        lineBreakMode);
        }
        budget = std::max<std::size_t>(cut, 64) * 2;
    }
    return make(text, font, limitedWidth, limitedLines, alignment, lineBreakMode);
}

TextLayout::Measure TextLayout::measure(const std::string& text, const Font& font, double width,
                                       TextAlignment alignment, LineBreakMode lineBreakMode) {
    // Paragraphs are laid out independently of each other, so a text cut at a line feed into two non-empty parts
    // has the lines of both parts, one after the other. (One line per paragraph with clipping decides its width
    // from every line at once: that mode is measured whole.)
    if (text.size() <= kMeasurePieceBytes || lineBreakMode == LineBreakMode::Clip) {
        const TextLayout whole = create(text, font, width, 0, alignment, lineBreakMode);
        return {whole.size(), whole.lineCount()};
    }
    Measure total;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.size();
        std::size_t next = end;
        if (text.size() - start > kMeasurePieceBytes) {
            const std::size_t feed = text.find('\n', start + kMeasurePieceBytes);
            if (feed != std::string::npos && feed + 1 < text.size()) {
                // A "\r\n" ends its paragraph as one separator: the piece ends before both.
                end = text[feed - 1] == '\r' ? feed - 1 : feed;
                next = feed + 1;
            }
        }
        const TextLayout piece = create(text.substr(start, end - start), font, width, 0, alignment, lineBreakMode);
        total.size.width = std::max(total.size.width, piece.size().width);
        total.size.height += piece.size().height;
        total.lines += piece.lineCount();
        start = next;
    }
    return total;
}

TextLayout TextLayout::make(std::string_view text, const Font& font, double width, int maxLines,
                            TextAlignment alignment, LineBreakMode lineBreakMode) {
    TextLayout result;
    result.text_ = validUtf8(text);
    result.font_ = font;
    result.width_ = width;
    result.maxLines_ = maxLines;
    result.alignment_ = alignment;
    result.lineBreakMode_ = lineBreakMode;

    TextContext& context = TextContext::shared();
    context.willLayOutText();
    PangoLayout* layout = pango_layout_new(context.context());
    result.layout_.reset(layout);
    pango_layout_set_font_description(layout, context.description({font.size(), font.isBold(), font.isItalic()}).get());
    pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                       : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_LEFT);
    pango_layout_set_wrap(layout, lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    // Words broken between characters get no hyphen.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    setText(layout, result.text_);

    const bool hasWidth = result.width_ >= 0;
    const int pangoWidth = hasWidth ? static_cast<int>(std::lround(result.width_ * PANGO_SCALE)) : -1;
    if (lineBreakMode == LineBreakMode::Clip) {
        // Never wrap: keep the width only when every line fits in it, so alignment still applies.
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        if (hasWidth && logical.width <= pangoWidth) pango_layout_set_width(layout, pangoWidth);
    } else if (hasWidth) {
        pango_layout_set_width(layout, pangoWidth);
    }

    const int maximum = result.maxLines_;
    if (maximum > 0 && pango_layout_get_line_count(layout) > maximum) {
        if (lineBreakMode == LineBreakMode::TruncateTail && hasWidth) {
            truncateTail(layout, result.text_, maximum, font);
        } else {
            // Cut after the last visible line.
            setText(layout, result.text_.substr(0, static_cast<std::size_t>(lineEnd(layout, maximum - 1))));
        }
    }

    if (result.text_.empty()) {
        result.lineCount_ = 0;
        result.size_ = Size{0, 0};
        result.baseline_ = font.ascender();
    } else {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        result.lineCount_ = pango_layout_get_line_count(layout);
        result.size_ = Size{logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
        result.baseline_ = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    }
    return result;
}

Size TextLayout::size() const { return size_; }

int TextLayout::lineCount() const { return lineCount_; }

double TextLayout::baseline() const { return baseline_; }

Rect TextLayout::caretRect(std::size_t index) const {
    if (!layout_) return {};
    const char* text = pango_layout_get_text(layout_.get());
    const std::string_view shown(text);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_.get(), static_cast<int>(characterBoundary(shown, index)), &strong, nullptr);
    const double height = strong.height > 0 ? strong.height / double(PANGO_SCALE) : font_.lineHeight();
    return {strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0, height};
}

std::size_t TextLayout::indexAtPoint(Point point) const {
    if (!layout_) return 0;
    const char* text = pango_layout_get_text(layout_.get());
    const std::string_view shown(text);
    int index = 0, trailing = 0;
    const auto clampToPango = [](double v) {
        return static_cast<int>(std::clamp(v, -largestPangoExtent, largestPangoExtent) * PANGO_SCALE);
    };
    pango_layout_xy_to_index(layout_.get(), clampToPango(point.x), clampToPango(point.y), &index, &trailing);
    // `trailing` counts characters past the one hit: the caret goes after them.
    const char* at = text + std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), shown.size());
    for (; trailing > 0 && *at != '\0'; --trailing) at = g_utf8_next_char(at);
    return static_cast<std::size_t>(at - text);
}

}  // namespace platform::ui
