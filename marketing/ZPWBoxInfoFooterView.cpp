/*
 * Builds a footer with an optional details button between grey lines, then the phone and address
 * buttons, each under its own line. createUI makes every subview once. setModel writes the button
 * titles and hides the details parts when the box has no details link, then forces a layout.
 * layoutSubviews stacks frames by hand from the top and resizes the footer's bounds to end 10
 * below the address. shareInstance hands out one footer for the whole process, and a tap on
 * details reaches block_ through more.
 */
#include "marketing/ZPWBoxInfoFooterView.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/ViewCorner.h"
#include "marketing/ZPWBoxLink.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace {

// All widths come from the main screen, not from the footer's own frame.
double screenWidth() { return Screen::main().bounds().width(); }

std::shared_ptr<View> makeLine() {
    auto line = std::make_shared<View>();
    line->setBackgroundColor(CommUtls::colorWithHexString("#cecece"));
    return line;
}

// These buttons get only an icon and the blue title colour here. setModel gives them their titles.
std::shared_ptr<Button> makeInfoButton(const char* imageName) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setImage(Image::named(imageName), ControlStateNormal);
    button->setTitleColor(CommUtls::colorWithHexString("#3c6cad"), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(13));
    return button;
}

}  // namespace

std::shared_ptr<ZPWBoxInfoFooterView> ZPWBoxInfoFooterView::shareInstance() {
    // A function-local static is built once, on the first call. Every later call returns the same
    // view, which stays 0 high until its first layout.
    static const auto footer = [] {
        auto view = std::make_shared<ZPWBoxInfoFooterView>(Rect{0, 0, screenWidth(), 0});
        view->setBackgroundColor(Color::white());
        return view;
    }();
    return footer;
}

ZPWBoxInfoFooterView::ZPWBoxInfoFooterView(const Rect& frame) : View(frame) {
    createUI();
    configData();
}

void ZPWBoxInfoFooterView::createUI() {
    lineTop_ = makeLine();
    addSubview(lineTop_);

    detailBtn_ = Button::buttonWithType(ButtonType::Custom);
    detailBtn_->setTitle(std::string(kDetailsTitle), ControlStateNormal);
    detailBtn_->setTitleColor(Color::white(), ControlStateNormal);
    detailBtn_->titleLabel()->setFont(Font::systemFont(13));
    detailBtn_->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    ::cornerRadius(*detailBtn_, 5);
    detailBtn_->addAction(
        [](Control& sender) {
            // The action captures nothing. It finds its footer through the button's superview, so
            // it only reaches more while the button is a direct subview of the footer.
            auto footer = std::dynamic_pointer_cast<ZPWBoxInfoFooterView>(sender.superview());
            auto* button = dynamic_cast<Button*>(&sender);
            if (footer && button) footer->more(*button);
        },
        ControlEventTouchUpInside);
    addSubview(detailBtn_);

    lineMiddle_ = makeLine();
    addSubview(lineMiddle_);
    telBtn_ = makeInfoButton("iconfont-dianhua-(11)");
    addSubview(telBtn_);
    lineThird_ = makeLine();
    addSubview(lineThird_);
    addressBtn_ = makeInfoButton("iconfont-daodian");
    addSubview(addressBtn_);
}

void ZPWBoxInfoFooterView::setModel(std::shared_ptr<ZPWBoxInfoModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    // The two leading spaces put a gap between the icon and the text. A missing phone or address
    // still leaves those two spaces as the title.
    telBtn_->setTitle("  " + model_->tel.value_or(""), ControlStateNormal);
    addressBtn_->setTitle("  " + model_->address.value_or(""), ControlStateNormal);
    const bool details = ZPWBoxLink::hasDetails(model_->link);
    lineTop_->setHidden(!details);
    detailBtn_->setHidden(!details);
    setNeedsDisplay();
    setNeedsLayout();
    // layoutIfNeeded runs layoutSubviews right away, so the footer's bounds already match the new
    // model when setModel returns.
    layoutIfNeeded();
}

void ZPWBoxInfoFooterView::more(Button&) {
    if (block_) block_();
}

void ZPWBoxInfoFooterView::layoutSubviews() {
    View::layoutSubviews();
    const double W = screenWidth();
    double y = 0;
    // When details are hidden, y stays 0 and the middle line becomes the top edge. When they are
    // shown, the 30-high button sits at 10.5, so y = 10.5 + 30 + 10 = 50.5.
    if (!detailBtn_->isHidden()) {
        lineTop_->setFrame({0, 0, W, 0.5});
        const Size size = detailBtn_->sizeThatFits({W, 30});
        detailBtn_->setFrame({(W - size.width) / 2, 10.5, size.width, 30});
        y = detailBtn_->frame().maxY() + 10;
    }
    lineMiddle_->setFrame({0, y, W, 0.5});
    // Each info button fits within W - 20 and is at most 100 high.
    const Size tel = telBtn_->sizeThatFits({W - 20, 100});
    telBtn_->setFrame({10, lineMiddle_->frame().maxY() + 10, tel.width, tel.height});
    lineThird_->setFrame({0, telBtn_->frame().maxY() + 10, W, 0.5});
    const Size address = addressBtn_->sizeThatFits({W - 20, 100});
    addressBtn_->setFrame({10, lineThird_->frame().maxY() + 10, address.width, address.height});
    // Example with details shown and both buttons 20 high: tel runs 61 to 81, the third line sits
    // at 91, the address runs 101.5 to 121.5, and the footer ends at 131.5.
    const Rect own{frame().x(), frame().y(), W, addressBtn_->frame().maxY() + 10};
    // Only the bounds change, never the origin. They are set only when the height or width
    // actually differs.
    if (bounds().size != own.size) setBounds({0, 0, own.width(), own.height()});
}
