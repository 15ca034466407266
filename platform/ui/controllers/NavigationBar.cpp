/*
 * Builds the bar's parts lazily and rebuilds its left, back, right and title views each time
 * showItem changes what the bar shows; layoutSubviews then sizes and places them. build runs from
 * didMoveToSuperview or the first layout. rebuildItems does nothing until build has run, so an
 * item shown earlier appears when build calls it. The colour setters only store the value and
 * request layout, and layout applies the colours.
 */
#include "platform/ui/controllers/NavigationBar.h"

#include "platform/ui/text/Font.h"

#include <algorithm>

namespace platform::ui {

namespace {
const Color kDefaultBarColor = Color::fromRGB255(247, 247, 247, 0.96);
const Color kDefaultTint = Color::fromRGB255(0, 122, 255);
const Color kHairline = Color(0, 0, 0, 0.3);
// Gap at each bar edge and between neighbouring items.
constexpr double kSideMargin = 8;
}  // namespace

NavigationBar::NavigationBar() : View(Rect(0, kStatusStripHeight, 320, kHeight)) {
    setAutoresizingMask(AutoresizingFlexibleWidth);
}

void NavigationBar::build() {
    // Needs shared ownership, which the constructor lacks; a bar not owned by a shared_ptr stays
    // unbuilt, and later calls retry.
    if (built_ || weak_from_this().expired()) return;
    built_ = true;
    background_ = std::make_shared<View>();
    background_->setUserInteractionEnabled(false);
    addSubview(background_);
    hairline_ = std::make_shared<View>();
    hairline_->setBackgroundColor(kHairline);
    hairline_->setUserInteractionEnabled(false);
    addSubview(hairline_);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    rebuildItems();
}

void NavigationBar::didMoveToSuperview() { build(); }

void NavigationBar::setBarTintColor(std::optional<Color> color) {
    barTintColor_ = color;
    setNeedsLayout();
}

Color NavigationBar::buttonTintColor() const { return tintColor().value_or(kDefaultTint); }

void NavigationBar::setTitleColor(std::optional<Color> color) {
    titleColor_ = color;
    setNeedsLayout();
}

void NavigationBar::showItem(std::shared_ptr<NavigationItem> item, std::optional<std::string> title,
                             std::optional<std::string> backTitle) {
    item_ = std::move(item);
    title_ = std::move(title);
    backTitle_ = std::move(backTitle);
    rebuildItems();
}

void NavigationBar::rebuildItems() {
    if (!built_) return;
    if (backButton_) backButton_->removeFromSuperview();
    backButton_.reset();
    if (auto v = leftView_.lock()) v->removeFromSuperview();
    if (auto v = rightView_.lock()) v->removeFromSuperview();
    leftView_.reset();
    rightView_.reset();
    if (titleView_) titleView_->removeFromSuperview();
    titleView_.reset();

    const Color tint = buttonTintColor();
    // A left item replaces the back button; the back button also needs a back title and an item
    // that does not hide it.
    if (item_ && item_->leftBarButtonItem()) {
        if (auto v = item_->leftBarButtonItem()->makeView(tint)) {
            addSubview(v);
            leftView_ = v;
        }
    } else if (backTitle_ && !(item_ && item_->hidesBackButton())) {
        backButton_ = std::make_shared<Button>(ButtonType::Custom);
        backButton_->setTitle("‹ " + *backTitle_);
        backButton_->setAccessibilityIdentifier("navigationBarBackButton");
        backButton_->titleLabel()->setFont(Font::systemFont(17));
        std::weak_ptr<NavigationBar> weakSelf = std::static_pointer_cast<NavigationBar>(weak_from_this().lock());
        backButton_->addAction(
            [weakSelf](Control&) {
                auto self = weakSelf.lock();
                if (self && self->backAction_) {
                    // Runs a copy so the action survives if it replaces backAction_ or releases
                    // the bar.
                    auto action = self->backAction_;
                    action();
                }
            },
            ControlEventTouchUpInside);
        addSubview(backButton_);
    }
    if (item_ && item_->rightBarButtonItem()) {
        if (auto v = item_->rightBarButtonItem()->makeView(tint)) {
            addSubview(v);
            rightView_ = v;
        }
    }
    if (item_ && item_->titleView()) {
        titleView_ = item_->titleView();
        addSubview(titleView_);
    }
    // The item's own title wins over the title passed to showItem; with neither the label is
    // empty, and a title view hides it.
    titleLabel_->setText(item_ && item_->title() ? *item_->title() : title_.value_or(""));
    titleLabel_->setHidden(titleView_ != nullptr);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    build();
    const Rect b = bounds();
    // Starts kStatusStripHeight above the bar so the colour also fills behind the status strip;
    // the hairline sits just below the bottom edge.
    background_->setFrame(Rect(0, -kStatusStripHeight, b.width(), b.height() + kStatusStripHeight));
    background_->setBackgroundColor(barTintColor_.value_or(kDefaultBarColor));
    hairline_->setFrame(Rect(0, b.height(), b.width(), 0.5));
    titleLabel_->setTextColor(titleColor_.value_or(Color::black()));

    const Color tint = buttonTintColor();
    double left = kSideMargin, right = b.width() - kSideMargin;
    auto place = [&](const std::shared_ptr<View>& v, bool atLeft) {
        if (!v) return;
        Size s = v->frame().size;
        // A view with no frame size gets its fitting size; either way it is capped at a third of
        // the bar width and at the bar height, then centred vertically.
        if (s.width <= 0 || s.height <= 0) s = v->sizeThatFits({b.width() / 3, kHeight});
        s.width = std::min(s.width, b.width() / 3);
        s.height = std::min(s.height, b.height());
        const double y = (b.height() - s.height) / 2;
        if (atLeft) {
            v->setFrame(Rect(left, y, s.width, s.height));
            left += s.width + kSideMargin;
        } else {
            v->setFrame(Rect(right - s.width, y, s.width, s.height));
            right -= s.width + kSideMargin;
        }
    };
    if (backButton_) {
        // Reapplied on every layout so a changed tint colour reaches the back button.
        backButton_->setTitleColor(tint);
        backButton_->setTitleColor(tint.withAlpha(0.3), ControlStateHighlighted);
        backButton_->sizeToFit();
    }
    place(backButton_ ? std::static_pointer_cast<View>(backButton_) : leftView_.lock(), true);
    place(rightView_.lock(), false);
    // The title is centred on the bar when it fits between the items.
    const double side = std::max(left, b.width() - right);
    const double width = std::max(0.0, b.width() - 2 * side);
    if (titleView_) {
        Size s = titleView_->frame().size;
        s.width = std::min(s.width, width);
        s.height = std::min(s.height, b.height());
        // A title view is centred on the whole bar; only its width is limited to the space between
        // the items.
        titleView_->setFrame(Rect((b.width() - s.width) / 2, (b.height() - s.height) / 2, s.width, s.height));
    }
    titleLabel_->setFrame(Rect(side, 0, width, b.height()));
}

}  // namespace platform::ui
