#include "marketing/ZPWGiftUsedCell.h"

#include <algorithm>

#include "OtherLibrarys/CommonUtls/CommUtls.h"

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::View;

namespace {
constexpr double kSideInset = 10;
constexpr double kColumnShare = 0.3;
constexpr double kLineHeight = 0.5;
}  // namespace

ZPWGiftUsedCell::ZPWGiftUsedCell(platform::ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : SwipeTableCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    nameLabel_ = createBaceLabel("");
    timeLabel_ = createBaceLabel("");
    timeLabel_->setNumberOfLines(0);
    phoneLabel_ = createBaceLabel("");
    phoneLabel_->setTextAlignment(TextAlignment::Right);
    bottomLine_ = std::make_shared<View>();
    bottomLine_->setBackgroundColor(CommUtls::colorWithHexString("#cecece"));
    auto content = contentView();
    content->addSubview(nameLabel_);
    content->addSubview(timeLabel_);
    content->addSubview(phoneLabel_);
    content->addSubview(bottomLine_);
}

std::shared_ptr<Label> ZPWGiftUsedCell::createBaceLabel(const std::string& text) {
    auto label = std::make_shared<Label>();
    label->setTextAlignment(TextAlignment::Left);
    label->setFont(platform::ui::Font::systemFont(14));
    label->setTextColor(CommUtls::colorWithHexString("#323232"));
    label->setBackgroundColor(Color::clear());
    label->setText(text);
    return label;
}

std::string ZPWGiftUsedCell::twoLineTime(const std::string& addTime) {
    std::string out;
    out.reserve(addTime.size() + 8);
    for (const char c : addTime) {
        if (c == ' ')
            out += kTimeBreak;
        else
            out.push_back(c);
    }
    return out;
}

void ZPWGiftUsedCell::setModelData(const std::shared_ptr<ZPWGiftUsedModel>& model) {
    phoneLabel_->setText(model && model->userMobile ? *model->userMobile : std::string());
    nameLabel_->setText(model && model->userName ? *model->userName : std::string());
    timeLabel_->setText(model && model->addTime ? twoLineTime(*model->addTime) : std::string());
}

void ZPWGiftUsedCell::clickCellButtonBlock(ButtonBlock block) {
    myButtonBlock_ = nullptr;
    myButtonBlock_ = std::move(block);
}

void ZPWGiftUsedCell::validationGift(const std::shared_ptr<platform::Object>& /*sender*/) {
    if (!myButtonBlock_) return;
    // Dropped before it runs so that the block may keep a new one.
    auto block = std::move(myButtonBlock_);
    myButtonBlock_ = nullptr;
    block(baceModel_);
}

void ZPWGiftUsedCell::layoutSubviews() {
    SwipeTableCell::layoutSubviews();
    const Rect c = contentView()->bounds();
    const double column = c.width() * kColumnShare;
    nameLabel_->setFrame(Rect(c.x() + kSideInset, c.y(), column, c.height()));
    const double timeLeft = c.x() + kSideInset + column + kSideInset;
    timeLabel_->setFrame(Rect(timeLeft, c.y(), column, c.height()));
    const double phoneLeft = timeLeft + column;
    phoneLabel_->setFrame(Rect(phoneLeft, c.y(), std::max(0.0, c.maxX() - kSideInset - phoneLeft), c.height()));
    // The hairline's top lies on the row's bottom edge: it hangs below the row, which does not clip it.
    bottomLine_->setFrame(Rect(c.x(), c.maxY(), c.width(), kLineHeight));
}
