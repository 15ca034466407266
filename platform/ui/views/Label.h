#pragma once
// A read-only text view: one font and colour, alignment, line count, tail truncation, shrinking to fit
// the width, an optional text shadow, and vertical centring (or top alignment) within its bounds.
// Labels take no touches unless user interaction is turned on.

#include "platform/ui/views/View.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <optional>
#include <utility>
#include <string>

namespace platform::ui {

enum class LabelVerticalAlignment { Center, Top };

class Label : public View {
    PLATFORM_CLASS(Label, View)
public:
    Label();
    explicit Label(const Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { setDrawnProperty(textColor_, color); }
    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color) { setDrawnProperty(highlightedTextColor_, color); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setDrawnProperty(highlighted_, highlighted); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { setDrawnProperty(enabled_, enabled); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the height allows. Default 1.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    // Default TruncateTail.
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    // Shrinks the font (down to minimumScaleFactor x its size) so that the text fits the width (one line) or
    // the bounds (several lines). A factor of 0 sets no lower limit.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    LabelVerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(LabelVerticalAlignment alignment) { setDrawnProperty(verticalAlignment_, alignment); }
    // Width at which multi-line text wraps for the intrinsic size (0: single-line intrinsic size).
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    // Text shadow: drawn when the colour is set, offset by shadowOffset (default (0, -1)).
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { setDrawnProperty(shadowColor_, color); }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { setDrawnProperty(shadowOffset_, offset); }

    // The font the text is drawn with in the current bounds (smaller than font() when shrinking to fit).
    Font effectiveFont() const;
    // The rectangle the text occupies within `bounds` with at most `lines` lines (0: no limit).
    virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
    // The text laid out as it is drawn in `bounds` (the current bounds when drawn). The label keeps it, so
    // drawing again unchanged lays nothing out; the reference holds until the label changes or is asked again.
    const TextLayout& layoutForBounds(const Rect& bounds) const;
    // Lines of text as drawn in the current bounds.
    int displayedLineCount() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<Rect> drawingExtent(const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

private:
    int maxLinesForHeight(double height, const Font& font) const;
    // Where the text's layout box starts when drawn in `bounds` (the shadow is offset from it).
    Point textOrigin(const TextLayout& layout, const Rect& bounds) const;
    Font shrunkFont(double width, double height) const;
    // Drops what was laid out: each setter that changes how the text is laid out calls it.
    void textLayoutChanged();

    // The last layout drawn, with the sizes it was made for (the bounds given and the label's own, which picks the
    // effective font), and the last effective font with the bounds size it was chosen for.
    struct KeptLayout {
        Size bounds;
        Size ownBounds;
        TextLayout layout;
    };
    mutable std::optional<KeptLayout> keptLayout_;
    mutable std::optional<std::pair<Size, Font>> keptFont_;
    // The last fitting size asked for: the wrap width (-1: none) and the unrounded size.
    mutable std::optional<std::pair<double, Size>> keptFit_;

    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
    LabelVerticalAlignment verticalAlignment_ = LabelVerticalAlignment::Center;
    double preferredMaxLayoutWidth_ = 0;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
};

}  // namespace platform::ui
