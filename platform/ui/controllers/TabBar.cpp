/*
 * Builds and lays out the tab bar's buttons from its item list. setItems drops null items, clears
 * a selection that is no longer listed and marks the buttons stale. rebuildButtons then replaces
 * every button with a fresh TabBarButton, but only once the bar is owned by a shared_ptr, so it is
 * retried from didMoveToSuperview and layoutSubviews. Buttons are held weakly, and each one still
 * alive gets an equal share of the width. A tap goes to the select handler when one is set;
 * otherwise it selects the item directly.
 */
#include "platform/ui/controllers/TabBar.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/TextLayout.h"

#include <algorithm>

namespace platform::ui {

namespace {

const Color kDefaultBarColor = Color::fromRGB255(247, 247, 247, 0.96);
const Color kDefaultTint = Color::fromRGB255(0, 122, 255);
constexpr double kImageTop = 4;
constexpr double kImageBox = 30;
constexpr double kTitleBottomMargin = 3;

// One tab: image above title, drawn by the button itself.
class TabBarButton : public Control {
    PLATFORM_CLASS(TabBarButton, Control)
public:
    std::shared_ptr<TabBarItem> item;
    std::weak_ptr<TabBar> bar;

    std::optional<std::string> displayedText() const override { return item ? item->title() : std::nullopt; }

    void draw(Painter& painter, const Rect& bounds) const override {
        if (!item) return;
        auto owner = bar.lock();
        const Color tint = owner ? owner->selectedTintColor() : kDefaultTint;
        const unsigned s = state();
        // The selected image is used only while the button is selected and the item has one;
        // otherwise the plain image is used.
        auto image = isSelected() && item->selectedImage() ? item->selectedImage() : item->image();
        const double titleHeight = item->title() ? item->titleFont(s).lineHeight() : 0;
        if (image) {
            Size size = image->size();
            // The image is only ever scaled down to fit the 30-point box, never up, and the 1e-9
            // floor avoids dividing by zero for an empty size. Example: a 60x40 image gives min(1,
            // 0.5, 0.75) = 0.5 and is drawn at 30x20.
            const double scale = std::min({1.0, kImageBox / std::max(size.width, 1e-9),
                                           kImageBox / std::max(size.height, 1e-9)});
            size = {size.width * scale, size.height * scale};
            // With a title, the image is centred inside the box that starts 4 points from the top;
            // without one, it is centred in the whole button. Example: a 20-point-high image with
            // a title gets top = 4 + (30 - 20) / 2 = 9.
            const double top = item->title() ? kImageTop + (kImageBox - size.height) / 2
                                             : (bounds.height() - size.height) / 2;
            painter.drawImage(*image, Rect((bounds.width() - size.width) / 2, top, size.width, size.height),
                              isEnabled() ? 1 : 0.5);
        }
        if (item->title() && !item->title()->empty()) {
            auto layout = TextLayout::create(*item->title(), item->titleFont(s), bounds.width(), 1,
                                             TextAlignment::Center, LineBreakMode::TruncateTail);
            // When there is an image, the title line sits 3 points above the bottom edge; with no
            // image, it is centred vertically.
            const double y = image ? bounds.height() - kTitleBottomMargin - titleHeight
                                   : (bounds.height() - titleHeight) / 2;
            painter.drawText(layout, Point{0, y}, item->titleColor(s, tint));
        }
    }
};

}  // namespace

TabBar::TabBar() : View(Rect(0, Screen::main().bounds().height() - kHeight, Screen::main().bounds().width(), kHeight)) {
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    setBackgroundColor(kDefaultBarColor);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    // Null items are removed so that rebuildButtons and layoutSubviews can dereference every item
    // without checking.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    items_ = std::move(items);
    // The selection survives only if the same item object is still in the new list.
    if (selected_ && std::find(items_.begin(), items_.end(), selected_) == items_.end()) selected_.reset();
    buttonsStale_ = true;
    rebuildButtons();
    setNeedsLayout();
}

void TabBar::setSelectedItem(std::shared_ptr<TabBarItem> item) {
    // An item that is not in the list is ignored, while nullptr clears the selection.
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    selected_ = std::move(item);
    for (auto& weak : buttons_)
        if (auto b = std::static_pointer_cast<TabBarButton>(weak.lock())) b->setSelected(b->item == selected_);
}

void TabBar::setBarTintColor(std::optional<Color> color) {
    barTintColor_ = color;
    setBackgroundColor(color.value_or(kDefaultBarColor));
}

Color TabBar::selectedTintColor() const { return tintColor().value_or(kDefaultTint); }

std::vector<std::shared_ptr<Control>> TabBar::itemButtons() const {
    std::vector<std::shared_ptr<Control>> out;
    for (auto& weak : buttons_)
        if (auto b = weak.lock()) out.push_back(b);
    return out;
}

void TabBar::didMoveToSuperview() { rebuildButtons(); }

void TabBar::rebuildButtons() {
    // weak_from_this is expired until the bar is owned by a shared_ptr, for example inside its own
    // constructor. Buttons need a weak pointer back to the bar, so the rebuild waits, and
    // buttonsStale_ keeps it pending for a later call.
    if (!buttonsStale_ || weak_from_this().expired()) return;
    buttonsStale_ = false;
    for (auto& weak : buttons_)
        if (auto b = weak.lock()) b->removeFromSuperview();
    buttons_.clear();
    std::weak_ptr<TabBar> weakSelf = std::static_pointer_cast<TabBar>(weak_from_this().lock());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<TabBarButton>();
        button->item = items_[i];
        button->bar = weakSelf;
        button->setSelected(items_[i] == selected_);
        button->setEnabled(items_[i]->isEnabled());
        button->addAction(
            [weakSelf, i](Control&) {
                if (auto self = weakSelf.lock()) self->tapped(i);
            },
            ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
}

void TabBar::tapped(std::size_t index) {
    // Stale indexes and disabled items do nothing.
    if (index >= items_.size() || !items_[index]->isEnabled()) return;
    if (onSelect_) {
        // Calling a copy keeps the callable alive even if the handler replaces onSelect_ while it
        // runs.
        auto handler = onSelect_;
        handler(index);
    } else {
        setSelectedItem(items_[index]);
    }
}

void TabBar::layoutSubviews() {
    rebuildButtons();
    const Rect b = bounds();
    if (!hairline_) {
        hairline_ = std::make_shared<View>();
        hairline_->setBackgroundColor(Color(0, 0, 0, 0.3));
        hairline_->setUserInteractionEnabled(false);
        addSubview(hairline_);
    }
    hairline_->setFrame(Rect(0, 0, b.width(), 0.5));
    // Raised on every layout so views inserted later still stay beneath the hairline.
    bringSubviewToFront(hairline_);
    const auto buttons = itemButtons();
    if (buttons.empty()) return;
    // Example: a 375-point-wide bar with 3 buttons gives each button 125 points, at x = 0, 125 and
    // 250.
    const double width = b.width() / static_cast<double>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setFrame(Rect(width * static_cast<double>(i), 0, width, b.height()));
        // Enabled state is reread on every layout because an item can change after its button was
        // built.
        buttons[i]->setEnabled(std::static_pointer_cast<TabBarButton>(buttons[i])->item->isEnabled());
    }
}

}  // namespace platform::ui
