#pragma once
// One sign-up row: the customer's name at the left, the sign-up time on two lines (date, then the time indented)
// beside it, the phone number right-aligned, and a hairline along the bottom. Swiping the row to the left
// uncovers the buttons the screen gives it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "marketing/ZPWGiftUsedModel.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/SwipeTableCell.h"

class ZPWGiftUsedCell : public platform::ui::SwipeTableCell {
    PLATFORM_CLASS(ZPWGiftUsedCell, platform::ui::SwipeTableCell)

public:
    using ButtonBlock = std::function<void(const std::shared_ptr<ZPWGiftUsedModel>&)>;
    static constexpr const char* kReuseIdentifier = "UsedCell";
    // What every blank of the sign-up time becomes: a line break and an indent.
    static constexpr const char* kTimeBreak = "\n   ";

    ZPWGiftUsedCell(platform::ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier);

    // Shows the sign-up; none shows an empty row.
    void setModelData(const std::shared_ptr<ZPWGiftUsedModel>& model);
    // Keeps `block` (dropping an earlier one) for validationGift.
    void clickCellButtonBlock(ButtonBlock block);
    // Runs the kept block once with baceModel, then drops it; the argument is not used.
    void validationGift(const std::shared_ptr<platform::Object>& sender);
    // A label of this row: left-aligned, system font 14, "#323232", clear background.
    std::shared_ptr<platform::ui::Label> createBaceLabel(const std::string& text);

    void layoutSubviews() override;

    // The sign-up time with every blank turned into a line break and an indent.
    static std::string twoLineTime(const std::string& addTime);

    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<ZPWGiftUsedModel>& baceModel() const { return baceModel_; }
    void setBaceModel(std::shared_ptr<ZPWGiftUsedModel> model) { baceModel_ = std::move(model); }

private:
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> phoneLabel_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    ButtonBlock myButtonBlock_;
    std::shared_ptr<ZPWGiftUsedModel> baceModel_;
};
