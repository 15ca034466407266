/*
 * Describes a bar item as data and builds its on-screen view on demand. makeView creates a fresh
 * button for title and image items, returns the custom view as it is and gives spaces no view. It
 * remembers what it returns weakly, so view() reports what a bar currently shows. A tap on the
 * button reaches perform through a weak reference to the item.
 */
#include "platform/ui/controls/BarButtonItem.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Font.h"

namespace platform::ui {

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : kind_(Kind::Title), title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action)
    : kind_(Kind::Image), image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : kind_(Kind::CustomView), customView_(std::move(customView)) {}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    // The default constructor is private, so make_shared cannot reach it.
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->kind_ = Kind::FlexibleSpace;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = std::shared_ptr<BarButtonItem>(new BarButtonItem());
    item->kind_ = Kind::FixedSpace;
    item->width_ = width;
    return item;
}

void BarButtonItem::perform() {
    if (!enabled_ || !action_) return;
    // keepAlive holds the item if the action drops the last reference to it. The action is copied,
    // so a setAction inside it does not destroy the function that is running.
    auto keepAlive = weak_from_this().lock();
    auto action = action_;
    action(*this);
}

std::shared_ptr<View> BarButtonItem::view() const {
    if (kind_ == Kind::CustomView) return customView_;
    // Null once the bar has let go of the button it made.
    return shownView_.lock();
}

std::shared_ptr<View> BarButtonItem::makeView(const Color& tint) {
    switch (kind_) {
    case Kind::CustomView:
        return customView_;
    case Kind::FlexibleSpace:
    case Kind::FixedSpace:
        return nullptr;
    case Kind::Title:
    case Kind::Image:
        break;
    }
    auto button = std::make_shared<Button>(ButtonType::Custom);
    // The item's own tint wins over the bar's.
    const Color color = tintColor_.value_or(tint);
    if (kind_ == Kind::Title) {
        button->setTitle(title_);
        button->setTitleColor(color);
        // Highlighted and disabled titles use the same colour passed through withAlpha with 0.3
        // and 0.35.
        button->setTitleColor(color.withAlpha(0.3), ControlStateHighlighted);
        button->setTitleColor(color.withAlpha(0.35), ControlStateDisabled);
        button->titleLabel()->setFont(style_ == BarButtonItemStyle::Done ? Font::boldSystemFont(17)
                                                                         : Font::systemFont(17));
    } else {
        button->setImage(image_);
    }
    // The enabled state is copied now; a later setEnabled changes only the item, not this button.
    button->setEnabled(enabled_);
    // The closure holds the item weakly, so the button does not keep it alive; if no shared_ptr
    // owns the item, taps do nothing.
    std::weak_ptr<BarButtonItem> weakSelf = std::static_pointer_cast<BarButtonItem>(weak_from_this().lock());
    button->addAction(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->perform();
        },
        ControlEventTouchUpInside);
    button->sizeToFit();
    // A width of 0 keeps the fitted width; a positive width replaces it and leaves the height
    // unchanged.
    if (width_ > 0) {
        auto f = button->frame();
        f.size.width = width_;
        button->setFrame(f);
    }
    // Each call makes a new button, and the last one made is what view() returns.
    shownView_ = button;
    return button;
}

}  // namespace platform::ui
