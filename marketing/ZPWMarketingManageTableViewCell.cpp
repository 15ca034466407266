/*
 * Lays out one reader row. createUI builds two labels and a hairline once per cell, and loadData
 * fills them from a detail model on each reuse. layoutSubviews places them using the screen width
 * and the content bounds.
 */
#include "marketing/ZPWMarketingManageTableViewCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/graphics/Screen.h"

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::View;

namespace {
constexpr double kLeftInset = 30;
constexpr double kLabelHeight = 30;
constexpr double kLineHeight = 0.5;
}  // namespace

ZPWMarketingManageTableViewCell::ZPWMarketingManageTableViewCell(platform::ui::TableViewCellStyle style,
                                                                 std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // No selection highlight, so a tapped row looks unchanged.
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The subviews exist from construction on, so loadData and layoutSubviews use them without
    // null checks.
    createUI();
}

void ZPWMarketingManageTableViewCell::createUI() {
    const auto textColor = CommUtls::colorWithHexString("#3c6cad");
    label1_ = std::make_shared<Label>();
    label1_->setFont(platform::ui::Font::systemFont(14));
    label1_->setTextColor(textColor);
    label1_->setTextAlignment(TextAlignment::Left);
    label2_ = std::make_shared<Label>();
    label2_->setFont(platform::ui::Font::systemFont(12));
    label2_->setTextColor(textColor);
    label2_->setTextAlignment(TextAlignment::Center);
    line_ = std::make_shared<View>();
    line_->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    auto content = contentView();
    content->addSubview(label1_);
    content->addSubview(label2_);
    content->addSubview(line_);
}

std::string ZPWMarketingManageTableViewCell::widenedTime(const std::string& addTime) {
    std::string out;
    // The reserved size is only a lower bound: each blank becomes eleven characters, so for
    // example "a b" grows to 13 characters.
    out.reserve(addTime.size());
    for (const char c : addTime) {
        if (c == ' ')
            out += kWideBlank;
        else
            out.push_back(c);
    }
    return out;
}

void ZPWMarketingManageTableViewCell::loadData(const std::shared_ptr<ZPWMarketingDetailModel>& model) {
    // A missing model or a missing field shows empty text. This keeps a reused cell from showing
    // the previous row's values.
    label1_->setText(model && model->add_time ? widenedTime(*model->add_time) : std::string());
    label2_->setText(model && model->nickname ? *model->nickname : std::string());
}

void ZPWMarketingManageTableViewCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
}

void ZPWMarketingManageTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The time column is two thirds of the screen's width; the nickname takes the rest of the row.
    const double screenWidth = platform::ui::Screen::main().bounds().width();
    const Rect bounds = contentView()->bounds();
    // Worked example: on a 375-wide screen, timeWidth is 375*2/3-30 = 220, so the nickname starts
    // at x+250 and takes the rest of the width.
    const double timeWidth = screenWidth * 2 / 3 - kLeftInset;
    label1_->setFrame(Rect(bounds.x() + kLeftInset, bounds.y(), timeWidth, kLabelHeight));
    const double nicknameLeft = bounds.x() + kLeftInset + timeWidth;
    // Clamped at zero, so a content view narrower than two thirds of the screen gives the nickname
    // no width instead of a negative one.
    label2_->setFrame(Rect(nicknameLeft, bounds.y(), std::max(0.0, bounds.maxX() - nicknameLeft), kLabelHeight));
    // The hairline sits directly under the 30-high labels; with its own 0.5 it fills the 30.5 row
    // height.
    line_->setFrame(Rect(bounds.x(), bounds.y() + kLabelHeight, bounds.width(), kLineHeight));
}
