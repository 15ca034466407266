#include "common/ImageCenterButton.h"

using namespace platform::ui;

namespace {

ImageCenterButton* asImageCenterButton(Control& sender) { return dynamic_cast<ImageCenterButton*>(&sender); }

}  // namespace

ImageCenterButton::ImageCenterButton() { addAction(); }

ImageCenterButton::ImageCenterButton(const Rect& frame) : Button(frame) { addAction(); }

void ImageCenterButton::addAction() {
    addAction(
        [](Control& sender) {
            if (auto* button = asImageCenterButton(sender)) button->pressed(sender);
        },
        ControlEventTouchDown);
    addAction(
        [](Control& sender) {
            if (auto* button = asImageCenterButton(sender)) button->touchUp(sender);
        },
        ControlEventTouchUpInside | ControlEventTouchUpOutside | ControlEventTouchCancel);
}

void ImageCenterButton::pressed(Control& sender) {
    sender.setBackgroundColor(backgroundHighlightedColor_.value_or(Color(0.9, 0.9, 0.9, 1)));
}

void ImageCenterButton::touchUp(Control& sender) {
    sender.setBackgroundColor(backgroundNormalColor_.value_or(Color::white()));
}

void ImageCenterButton::layoutSubviews() {
    Button::layoutSubviews();
    setAdjustsImageWhenHighlighted(false);

    if (padding_ == 0) padding_ = kDefaultPadding;
    if (imageTextSpace_ == 0) imageTextSpace_ = kDefaultImageTextSpace;

    const auto label = titleLabel();
    const auto image = imageView();
    const Size size = bounds().size;
    double titleHeight = label->frame().height();
    if (titleHeight == 0) titleHeight = kDefaultTitleHeight;

    const double maxHeight = imageViewMaxSize_.height != 0
                                 ? imageViewMaxSize_.height
                                 : size.height - titleHeight - imageTextSpace_ - 2 * padding_;
    const double maxWidth = imageViewMaxSize_.width != 0 ? imageViewMaxSize_.width : size.width - 2 * padding_;

    // Shrink to the height limit, then to the width limit, keeping the aspect ratio and the origin.
    Rect imageFrame = image->frame();
    if (imageFrame.height() > maxHeight) {
        const double scale = maxHeight / imageFrame.height();
        imageFrame.size = {imageFrame.width() * scale, maxHeight};
    }
    if (imageFrame.width() > maxWidth) {
        const double scale = maxWidth / imageFrame.width();
        imageFrame.size = {maxWidth, imageFrame.height() * scale};
    }
    image->setFrame(imageFrame);

    // Image, space and title form one block centred vertically.
    const double imageHeight = imageFrame.height();
    const double imageCenterY =
        size.height / 2 - (titleHeight + imageHeight + imageTextSpace_) / 2 + imageHeight / 2;
    image->setCenter({size.width / 2, imageCenterY});
    if (imageIsRound_) image->setCornerRadius(imageFrame.width() / 2);

    label->setFrame({0, 0, size.width, titleHeight});
    label->setCenter({size.width / 2, imageCenterY + imageHeight / 2 + imageTextSpace_ + titleHeight / 2});
    label->setTextAlignment(TextAlignment::Center);

    if (borderWidth_ != 0) View::setBorderWidth(borderWidth_);
    if (borderColor_) View::setBorderColor(*borderColor_);
}
