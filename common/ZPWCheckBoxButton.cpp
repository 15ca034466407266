/*
 * Builds the check box from its two images, wires its own tap to the toggle, and sends every
 * change through notifyDelegate. The two rect overrides place the image and the title.
 */
#include "common/ZPWCheckBoxButton.h"

using namespace platform::ui;

ZPWCheckBoxButton::ZPWCheckBoxButton(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate,
                                     std::shared_ptr<Image> nImage, std::shared_ptr<Image> sImage)
    : delegate_(std::move(delegate)) {
    setExclusiveTouch(true);
    setImage(std::move(nImage), ControlStateNormal);
    setImage(std::move(sImage), ControlStateSelected);
    // The action finds the box by casting the sender, so the lambda captures nothing and holds no
    // reference to the box.
    addAction(
        [](Control& sender) {
            if (auto* box = dynamic_cast<ZPWCheckBoxButton*>(&sender)) box->checkboxBtnChecked();
        },
        ControlEventTouchUpInside);
}

std::shared_ptr<ZPWCheckBoxButton> ZPWCheckBoxButton::initWithDelegate(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate,
                                                                       std::shared_ptr<Image> nImage,
                                                                       std::shared_ptr<Image> sImage) {
    return std::make_shared<ZPWCheckBoxButton>(std::move(delegate), std::move(nImage), std::move(sImage));
}

// Returning early on an equal value means setChecked(false) on a fresh box notifies nobody; only a
// real change reaches the delegate.
void ZPWCheckBoxButton::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    setSelected(checked);
    notifyDelegate();
}

// The selected state is flipped first and checked_ is copied from it, so the two stay equal after
// a tap.
void ZPWCheckBoxButton::checkboxBtnChecked() {
    setSelected(!isSelected());
    checked_ = isSelected();
    notifyDelegate();
}

void ZPWCheckBoxButton::notifyDelegate() {
    // Both are held for the call: the delegate may let go of the box while it handles the change.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    const auto self = sharedFromThis();
    // The delegate gets isSelected(), which equals checked_ at both call sites.
    delegate->didSelectedCheckBox(*this, isSelected());
}

// Example: in a content rect 30 high, the 9-point image sits at y (30 − 9) / 2 = 10.5, and the
// title then starts at x 14 and takes the rest of the width.
Rect ZPWCheckBoxButton::imageRectForContentRect(const Rect& contentRect) const {
    return {0, (contentRect.height() - kImageSide) / 2, kImageSide, kImageSide};
}

Rect ZPWCheckBoxButton::titleRectForContentRect(const Rect& contentRect) const {
    return {kTitleLeft, 0, contentRect.width() - kTitleLeft, contentRect.height()};
}
