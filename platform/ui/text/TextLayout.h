#pragma once
// Text laid out in lines with one font: the size it takes, its line count, and (for the renderer only) the
// Pango layout that draws exactly what was measured. Layouts are made on one shared Pango context at 72 dpi
// (1 point = 1 unit) with unhinted metrics and unrounded glyph positions, so sizes do not depend on the
// scale a layout is later drawn at. Main thread only.
//
// The renderer draws with pango_cairo_show_layout() on a cairo context already translated to the origin;
// it must not call pango_cairo_update_layout(), which would re-resolve fonts for that context.

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/Font.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoLayout PangoLayout;

namespace platform::ui {

enum class TextAlignment { Left, Center, Right };

enum class LineBreakMode {
    WordWrap,      // break between words; a word longer than the width is broken between characters
    CharWrap,      // break between any two characters
    Clip,          // one line per paragraph, cut at the width
    TruncateTail,  // wrap as WordWrap; the last visible line ends in "…" when text is left over
};

class TextLayout {
public:
    // width < 0: no width limit (each paragraph on one line); maxLines 0: no line limit.
    // With a width, alignment is within that width; without one, within the widest line.
    // With a line limit the cost follows the visible lines, not the text's length: only a part of the text that
    // reaches past them is laid out, and text() is that part (lines that never wrap keep at most 16 KB each).
    static TextLayout create(const std::string& text, const Font& font, double width = -1, int maxLines = 0,
                             TextAlignment alignment = TextAlignment::Left,
                             LineBreakMode lineBreakMode = LineBreakMode::WordWrap);

    // What create(text, font, width, 0, alignment, lineBreakMode) would measure, without keeping a layout: the
    // size and the number of lines. Pango's cost grows faster than a text's length, so a long text is laid out in
    // pieces of whole paragraphs whose sizes add up to the same.
    struct Measure {
        Size size;
        int lines = 0;
    };
    static constexpr std::size_t kMeasurePieceBytes = 4 * 1024;
    static Measure measure(const std::string& text, const Font& font, double width = -1,
                           TextAlignment alignment = TextAlignment::Left,
                           LineBreakMode lineBreakMode = LineBreakMode::WordWrap);

    TextLayout(const TextLayout& other);
    TextLayout& operator=(const TextLayout& other);
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    const std::string& text() const { return text_; }
    const Font& font() const { return font_; }
    double width() const { return width_; }
    int maxLines() const { return maxLines_; }
    TextAlignment alignment() const { return alignment_; }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }

    // Width of the widest visible line and height of the visible lines (lineCount() x line height);
    // {0, 0} for the empty text.
    Size size() const;
    // Number of visible lines (at most maxLines when it is set).
    int lineCount() const;
    // Distance from the layout's top to the first line's baseline.
    double baseline() const;

    // The caret before UTF-8 byte `index` of text() (clamped to it): its x, its line's top and the line's height,
    // in the layout's coordinates. An empty text gives a caret where alignment puts the first character.
    Rect caretRect(std::size_t index) const;
    // The UTF-8 byte index of text() of the caret position nearest to `point` (layout coordinates).
    std::size_t indexAtPoint(Point point) const;

    // For the renderer: the Pango layout holding exactly the visible text.
    PangoLayout* pangoLayout() const { return layout_.get(); }

private:
    struct Unref {
        void operator()(PangoLayout* layout) const;
    };
    TextLayout() = default;
    // Lays out `text` as it is, with checked arguments.
    static TextLayout make(std::string_view text, const Font& font, double width, int maxLines,
                           TextAlignment alignment, LineBreakMode lineBreakMode);

    std::string text_;
    Font font_;
    double width_ = -1;
    int maxLines_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    LineBreakMode lineBreakMode_ = LineBreakMode::WordWrap;
    std::unique_ptr<PangoLayout, Unref> layout_;
    Size size_{0, 0};
    int lineCount_ = 0;
    double baseline_ = 0;
};

}  // namespace platform::ui
