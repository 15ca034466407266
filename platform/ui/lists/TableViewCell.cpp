/*
 * A table row's view: a white cell owning a content view that holds text, detail and image
 * subviews made on first request, plus an optional accessory view or a drawn accessory mark. The
 * content view is created in the constructor but is only inserted as subview 0 once the cell is
 * held by a shared_ptr, through contentView(), didMoveToSuperview or layoutSubviews.
 * layoutSubviews sizes the content view to leave room for the accessory, then places the image and
 * labels by cell style. draw paints the selection fill, the accessory mark and the bottom
 * separator, and selection and highlight drive both that fill and the labels' highlight.
 */
#include "platform/ui/lists/TableViewCell.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Path.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Font.h"

#include <algorithm>

namespace platform::ui {

namespace {
// Width kept free on the right for a drawn accessory mark when no accessory view is set.
constexpr double kAccessoryWidth = 33;
const Color kSelectionColor = Color::fromRGB255(217, 217, 217);
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(Rect(0, 0, 320, 44));
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

void TableViewCell::attachContentView() {
    // Returns early when already attached, or while no shared_ptr owns the cell (as in the
    // constructor, where weak_from_this is empty); the later callers attach it then.
    if (contentView_->superview().get() == this || weak_from_this().expired()) return;
    contentView_->setFrame(contentRectForBounds(bounds()));
    insertSubview(contentView_, 0);
}

std::shared_ptr<View> TableViewCell::contentView() {
    attachContentView();
    return contentView_;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        // Subtitle cells use a 16-point title; every other style uses 17.
        textLabel_->setFont(style_ == TableViewCellStyle::Subtitle ? Font::systemFont(16) : Font::systemFont(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // Default-style cells have no detail label, so callers get nullptr here.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        const bool small = style_ == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFont(small ? 12 : 17));
        // Value1 shows a grey, right-aligned detail; Value2 and Subtitle show black.
        detailTextLabel_->setTextColor(style_ == TableViewCellStyle::Value1 ? Color::fromRGB255(142, 142, 147)
                                                                            : Color::black());
        if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // The old accessory view leaves the cell first; passing nullptr clears it, so draw and layout
    // fall back to accessoryType_.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    setNeedsDisplay();
    updateHighlightOfLabels();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    setNeedsDisplay();
    updateHighlightOfLabels();
}

void TableViewCell::updateHighlightOfLabels() {
    // Labels and image highlight whenever the cell is selected or highlighted, unless the
    // selection style is None, the same test draw uses for the fill.
    const bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (textLabel_) textLabel_->setHighlighted(on);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(on);
    if (imageView_) imageView_->setHighlighted(on);
}

void TableViewCell::prepareForReuse() {
    // Clears both states so a dequeued cell shows no leftover selection.
    setSelected(false);
    setHighlighted(false);
}

std::shared_ptr<TableView> TableViewCell::tableView() const { return tableView_.lock(); }

void TableViewCell::setShowsSeparator(bool shows, const Color& color, double leftInset) {
    showsSeparator_ = shows;
    separatorColor_ = color;
    separatorInset_ = leftInset;
    setNeedsDisplay();
}

Rect TableViewCell::contentRectForBounds(const Rect& bounds) const {
    Rect r(0, 0, bounds.width(), bounds.height());
    // An accessory view takes its own width plus a 15 margin; otherwise a drawn mark takes
    // kAccessoryWidth. For a 320-wide cell with a checkmark the content width is 320 - 33 = 287,
    // clamped at 0 for very narrow cells.
    if (accessoryView_)
        r.size.width -= accessoryView_->frame().width() + 15;
    else if (accessoryType_ != TableViewCellAccessoryType::None)
        r.size.width -= kAccessoryWidth;
    r.size.width = std::max(0.0, r.size.width);
    return r;
}

void TableViewCell::didMoveToSuperview() { attachContentView(); }

void TableViewCell::layoutSubviews() {
    attachContentView();
    const Rect b = bounds();
    contentView_->setFrame(contentRectForBounds(b));
    if (accessoryView_) {
        const Size s = accessoryView_->frame().size;
        // The accessory view keeps its own size, right-aligned 15 in from the edge and centred
        // vertically.
        accessoryView_->setFrame(Rect(b.width() - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height));
    }
    const Rect c = contentView_->bounds();
    // Content starts 15 in; an image moves the labels right by its width plus 15, so a 30-wide
    // image puts them at x = 60.
    double x = 15;
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        // A tall image is capped to the content height; its width is kept.
        s.height = std::min(s.height, c.height());
        imageView_->setFrame(Rect(x, (c.height() - s.height) / 2, s.width, s.height));
        x += s.width + 15;
    }
    // Leaves a 15 right margin: with content width 287 and x = 15, labels get 257.
    const double width = std::max(0.0, c.width() - x - 15);
    switch (style_) {
    case TableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, width, c.height()));
        break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2: {
        // Value2 gives the title at most 91 and the detail the rest; Value1 halves it. With width
        // 257, Value2 splits 91/166 and Value1 128.5/128.5.
        const double split = style_ == TableViewCellStyle::Value2 ? std::min(width, 91.0) : width / 2;
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, split, c.height()));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x + split, 0, width - split, c.height()));
        break;
    }
    case TableViewCellStyle::Subtitle: {
        const double h1 = textLabel_ ? textLabel_->font().lineHeight() : 0;
        const double h2 = detailTextLabel_ ? detailTextLabel_->font().lineHeight() : 0;
        // The two lines are stacked and centred as one block; a missing label adds 0 height.
        const double top = (c.height() - h1 - h2) / 2;
        if (textLabel_) textLabel_->setFrame(Rect(x, top, width, h1));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, top + h1, width, h2));
        break;
    }
    }
}

void TableViewCell::draw(Painter& painter, const Rect& bounds) const {
    if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None)
        painter.fillRect(bounds, kSelectionColor);
    if (!accessoryView_) {
        // Drawn marks are centred 19 in from the right edge, at mid height.
        const double cx = bounds.width() - 15 - 4, cy = bounds.height() / 2;
        const Color grey = Color::fromRGB255(199, 199, 204);
        switch (accessoryType_) {
        case TableViewCellAccessoryType::DisclosureIndicator:
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            Path p;
            p.moveTo({cx - 4, cy - 7});
            p.lineTo({cx + 3, cy});
            p.lineTo({cx - 4, cy + 7});
            painter.strokePath(p, 2, grey);
            break;
        }
        case TableViewCellAccessoryType::Checkmark: {
            Path p;
            p.moveTo({cx - 8, cy});
            p.lineTo({cx - 3, cy + 5});
            p.lineTo({cx + 5, cy - 6});
            // The checkmark and the detail button use the tint colour, or blue when no tint is
            // set.
            painter.strokePath(p, 2, tintColor().value_or(Color::fromRGB255(0, 122, 255)));
            break;
        }
        case TableViewCellAccessoryType::DetailButton:
            painter.strokePath(Path::ovalIn(Rect(cx - 8, cy - 8, 16, 16)), 1,
                               tintColor().value_or(Color::fromRGB255(0, 122, 255)));
            break;
        case TableViewCellAccessoryType::None:
            break;
        }
    }
    // The separator is a 0.5-high strip along the bottom edge, starting at the left inset.
    if (showsSeparator_)
        painter.fillRect(Rect(separatorInset_, bounds.height() - 0.5, bounds.width() - separatorInset_, 0.5),
                         separatorColor_);
}

}  // namespace platform::ui
