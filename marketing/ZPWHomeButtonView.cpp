/*
 * Lays out one grid cell from its model at construction: an icon, the title under it, and a clear
 * full-size button on top that forwards taps to tapButton. Nothing is rebuilt afterwards, and
 * isClick_ keeps the value the constructor gave it.
 */
#include "marketing/ZPWHomeButtonView.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

ZPWHomeButtonView::ZPWHomeButtonView(const Rect& frame, std::shared_ptr<ButtonModel> model,
                                     MyButtonBlock myButtonBlock, bool isHighlighted)
    : View(frame), model_(std::move(model)), myButtonBlock_(std::move(myButtonBlock)), isClick_(isHighlighted) {
    // The icon and title take one third of the screen width whatever the frame is. On a 320-point
    // screen both are about 106.7 wide, and the title starts at y 70 (icon bottom 60 plus 10).
    const double w = Screen::main().bounds().width() / 3;
    setBackgroundColor(Color::white());

    imageView_ = std::make_shared<ImageView>(Rect(0, 10, w, 50));
    imageView_->setBackgroundColor(Color::clear());
    imageView_->setContentMode(ContentMode::Center);
    if (model_) imageView_->setImage(Image::named(isHighlighted ? model_->nIcon() : model_->dIcon()));
    addSubview(imageView_);

    label_ = std::make_shared<Label>(Rect(0, imageView_->frame().maxY() + 10, w, 10));
    label_->setFont(Font::systemFont(13));
    label_->setTextAlignment(TextAlignment::Center);
    if (model_) label_->setText(model_->name());
    addSubview(label_);

    button_ = Button::buttonWithType(ButtonType::Custom);
    button_->setFrame(Rect(0, 0, frame.width(), frame.height()));
    button_->titleLabel()->setFont(Font::systemFont(13));
    // The button reaches its cell through its superview, so it never calls a cell that is gone.
    button_->addAction(
        [](Control& sender) {
            // If the button is moved under any other view, its taps do nothing.
            if (auto cell = std::dynamic_pointer_cast<ZPWHomeButtonView>(sender.superview())) cell->tapButton();
        },
        ControlEventTouchUpInside);
    addSubview(button_);
}

void ZPWHomeButtonView::tapButton() {
    if (isClick_ && myButtonBlock_) myButtonBlock_(tag());
}
