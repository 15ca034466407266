/*
 * Lays out a bar of items in one row. rebuild turns each item into a view with the current tint
 * and keeps one slot per item, null when an item makes no view, so that item and view indices
 * match. layoutSubviews then places the views left to right: fixed items keep their width,
 * flexible spaces share what is left, and custom views shrink when the row overflows.
 */
#include "platform/ui/controls/Toolbar.h"

#include "platform/ui/graphics/Painter.h"

#include <algorithm>

namespace platform::ui {

namespace {
const Color kDefaultBarColor = Color::fromRGB255(247, 247, 247, 0.96);
const Color kDefaultTint = Color::fromRGB255(0, 122, 255);
}  // namespace

Toolbar::Toolbar() : Toolbar(Rect(0, 0, 320, kHeight)) {}

Toolbar::Toolbar(const Rect& frame) : View(frame) { setBackgroundColor(kDefaultBarColor); }

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    // Null items are dropped before the list is stored, so every index in items_ refers to a real
    // item.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    items_ = std::move(items);
    stale_ = true;
    rebuild();
    setNeedsLayout();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
    barTintColor_ = color;
    setBackgroundColor(color.value_or(kDefaultBarColor));
}

void Toolbar::didMoveToSuperview() { rebuild(); }

void Toolbar::rebuild() {
    // Skips when nothing changed or when no shared_ptr owns the bar yet; in that case stale_ stays
    // set, so a later call still builds.
    if (!stale_ || weak_from_this().expired()) return;
    stale_ = false;
    for (auto& v : itemViews_)
        if (v) v->removeFromSuperview();
    itemViews_.clear();
    const Color tint = tintColor().value_or(kDefaultTint);
    for (auto& item : items_) {
        auto v = item->makeView(tint);
        if (v) addSubview(v);
        // Pushed even when null, which keeps itemViews_ aligned with items_ by index.
        itemViews_.push_back(v);
    }
}

Size Toolbar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void Toolbar::layoutSubviews() {
    rebuild();
    const Rect b = bounds();
    // Widths of the fixed parts; flexible spaces share what is left.
    double used = 2 * kEdgeMargin;
    int flexible = 0;
    std::vector<double> widths(items_.size(), 0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        switch (item->kind()) {
        case BarButtonItem::Kind::FlexibleSpace:
            ++flexible;
            continue;
        case BarButtonItem::Kind::FixedSpace:
            widths[i] = std::max(0.0, item->width());
            break;
        default:
            widths[i] = itemViews_[i] ? itemViews_[i]->frame().width() : 0;
            // A positive width set on the item overrides the view's own frame width.
            if (item->width() > 0) widths[i] = item->width();
            break;
        }
        used += widths[i];
    }
    const std::size_t gaps = items_.empty() ? 0 : items_.size() - 1;
    used += kSpacing * static_cast<double>(gaps);
    // Items that do not fit take the room from custom views (a title view is the one that can give it), so the
    // buttons at the ends stay whole.
    if (used > b.width()) {
        double customWidth = 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i]->kind() == BarButtonItem::Kind::CustomView) customWidth += widths[i];
        // The shrink is capped at the custom views' total, so no width goes negative and any
        // overflow beyond that remains. A row 30 points too wide with custom views of 100 and 50
        // shrinks them by 20 and 10.
        const double overflow = std::min(used - b.width(), customWidth);
        for (std::size_t i = 0; i < items_.size() && customWidth > 0; ++i)
            if (items_[i]->kind() == BarButtonItem::Kind::CustomView) widths[i] -= overflow * widths[i] / customWidth;
        used -= overflow;
    }
    const double flexWidth = flexible > 0 ? std::max(0.0, (b.width() - used) / flexible) : 0;
    double x = kEdgeMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const double w = items_[i]->kind() == BarButtonItem::Kind::FlexibleSpace ? flexWidth : widths[i];
        if (auto& v = itemViews_[i]) {
            // The view keeps its own height up to the bar's, or takes the bar's height when its
            // own is zero, and is centred vertically.
            const double h = std::min(b.height(), v->frame().height() > 0 ? v->frame().height() : b.height());
            v->setFrame(Rect(x, (b.height() - h) / 2, w, h));
        }
        x += w + kSpacing;
    }
}

}  // namespace platform::ui
