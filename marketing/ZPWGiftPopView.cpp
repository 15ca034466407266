#include "marketing/ZPWGiftPopView.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/WeakCall.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/Font.h"

#include <utility>

using namespace platform::ui;
using platform::Value;

namespace {

const char* const kTextColor = "#323232";
constexpr double kPanelInset = 20;
constexpr double kRowHeight = 30;

}  // namespace

void ZPWGiftPopView::showPopInView(const std::shared_ptr<View>& view, std::int64_t giftType, DataBlock dataBlock) {
    auto pop = build(view, false, giftType);
    if (!pop) return;
    pop->dateBlock_ = nullptr;
    pop->dataBlock_ = std::move(dataBlock);
}

void ZPWGiftPopView::showDatePopInView(const std::shared_ptr<View>& view, std::int64_t giftType,
                                       DateBlock dateBlock) {
    auto pop = build(view, true, giftType);
    if (!pop) return;
    pop->dataBlock_ = nullptr;
    pop->dateBlock_ = std::move(dateBlock);
}

std::shared_ptr<ZPWGiftPopView> ZPWGiftPopView::initPopView(const std::shared_ptr<View>& view,
                                                            std::int64_t giftType) {
    return build(view, giftType != 0, giftType);
}

std::shared_ptr<ZPWGiftPopView> ZPWGiftPopView::build(const std::shared_ptr<View>& view, bool dateMode,
                                                      std::int64_t giftType) {
    if (!view) return nullptr;
    auto pop = std::make_shared<ZPWGiftPopView>(view->frame());
    if (dateMode)
        pop->createDatePickView(giftType);
    else
        pop->createGiftTypeButton();
    if (auto window = view->window()) window->addSubview(pop);
    pop->setBackgroundColor(Color::white(0.5, 0.5));
    return pop;
}

std::shared_ptr<View> ZPWGiftPopView::makePanel(double height) {
    auto panel = std::make_shared<View>();
    panel->setBackgroundColor(Color::white());
    panel->setCornerRadius(4);
    panel->setMasksToBounds(true);
    panel->setBorderColor(CommUtls::colorWithHexString("f0f0f0"));
    panel->setBorderWidth(0.5);
    addSubview(panel);
    auto self = std::static_pointer_cast<View>(shared_from_this());
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(ViewAttribute::centerY(self));
        make.left().equalTo(ViewAttribute::left(self)).offset(kPanelInset);
        make.right().equalTo(ViewAttribute::right(self)).offset(-kPanelInset);
        make.height().equalTo(height);
    });
    return panel;
}

void ZPWGiftPopView::createGiftTypeButton() {
    auto panel = makePanel(2 * kRowHeight);
    std::weak_ptr<ZPWGiftPopView> weak = std::static_pointer_cast<ZPWGiftPopView>(shared_from_this());
    std::shared_ptr<View> above;
    for (const auto& [title, tag] : {std::pair{"礼品券", 1}, std::pair{"优惠券", 2}}) {
        auto button = createBaceButton(title);
        button->setTag(tag);
        button->setAccessibilityIdentifier(std::string("giftPop.kind") + std::to_string(tag));
        button->addTarget(
            shared_from_this(), "giftButtonClick:",
            weakCall(weak, &ZPWGiftPopView::giftButtonClick),
            ControlEventTouchUpInside);
        panel->addSubview(button);
        button->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(above ? ViewAttribute::bottom(above) : ViewAttribute::top(panel));
            make.left().equalTo(ViewAttribute::left(panel));
            make.right().equalTo(ViewAttribute::right(panel));
            make.height().equalTo(kRowHeight);
        });
        above = button;
    }
    auto divider = std::make_shared<View>();
    divider->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    panel->addSubview(divider);
    divider->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel)).offset(kRowHeight);
        make.left().equalTo(ViewAttribute::left(panel)).offset(10);
        make.right().equalTo(ViewAttribute::right(panel)).offset(-10);
        make.height().equalTo(0.5);
    });
}

void ZPWGiftPopView::createDatePickView(std::int64_t giftType) {
    auto panel = makePanel(240);
    std::weak_ptr<ZPWGiftPopView> weak = std::static_pointer_cast<ZPWGiftPopView>(shared_from_this());

    auto toolbar = std::make_shared<Toolbar>();
    panel->addSubview(toolbar);
    toolbar->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::left(panel));
        make.right().equalTo(ViewAttribute::right(panel));
        make.height().equalTo(40);
    });
    auto title = std::make_shared<Label>(
        Rect{0, 0, Screen::main().bounds().width() - 130, 40});
    title->setText(std::string(giftType == 2 ? kEndTitle : kStartTitle));
    title->setFont(Font::systemFont(16));
    title->setTextColor(CommUtls::colorWithHexString(kTextColor));
    title->setTextAlignment(TextAlignment::Center);
    title->setBackgroundColor(Color::clear());
    auto cancel =
        std::make_shared<BarButtonItem>("取消", BarButtonItemStyle::Bordered, weakCall(weak, &ZPWGiftPopView::cancelToobar));
    auto sure =
        std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Bordered, weakCall(weak, &ZPWGiftPopView::sureToobar));
    toolbar->setItems({cancel, std::make_shared<BarButtonItem>(title), sure});

    datePicker_ = std::make_shared<DatePicker>();
    datePicker_->setDatePickerMode(DatePickerMode::Date);
    datePicker_->setMinimumDate(platform::Date::nowDate());
    datePicker_->setMaximumDate(dateFromString("2099-01-01 00:00:00"));
    panel->addSubview(datePicker_);
    datePicker_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(toolbar));
        make.left().equalTo(ViewAttribute::left(panel));
        make.right().equalTo(ViewAttribute::right(panel));
        make.bottom().equalTo(ViewAttribute::bottom(panel));
    });
}

std::shared_ptr<Button> ZPWGiftPopView::createBaceButton(const std::string& title) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(CommUtls::colorWithHexString(kTextColor), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(10));
    return button;
}

void ZPWGiftPopView::giftButtonClick(Control& sender) { removeTheView(std::to_string(sender.tag())); }

void ZPWGiftPopView::removeTheView(const std::string& text) {
    // Callbacks are taken out first: whatever they do, neither runs twice.
    auto data = std::exchange(dataBlock_, nullptr);
    dateBlock_ = nullptr;
    auto keepAlive = shared_from_this();
    removeFromSuperview();
    if (data) data(text);
}

void ZPWGiftPopView::sureToobar() {
    auto date = std::exchange(dateBlock_, nullptr);
    dataBlock_ = nullptr;
    auto keepAlive = shared_from_this();
    removeFromSuperview();
    if (date && datePicker_) date(datePicker_->date());
}

void ZPWGiftPopView::cancelToobar() {
    dataBlock_ = nullptr;
    dateBlock_ = nullptr;
    auto keepAlive = shared_from_this();
    removeFromSuperview();
}

std::optional<Value::Date> ZPWGiftPopView::dateFromString(const std::string& text) {
    const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter.dateFromString(text);
}
