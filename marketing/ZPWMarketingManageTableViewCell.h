#pragma once
// One reader row of the spread statistics: the reading time at the left (its blanks widened so date and time
// stand apart), the nickname centred in the rest of the row, and a hairline under them.

#include <memory>
#include <optional>
#include <string>

#include "marketing/ZPWMarketingDetailModel.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableViewCell.h"

class ZPWMarketingManageTableViewCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWMarketingManageTableViewCell, platform::ui::TableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "ID";
    static constexpr double kRowHeight = 30.5;
    // What every blank of the reading time becomes.
    static constexpr const char* kWideBlank = "           ";

    ZPWMarketingManageTableViewCell(platform::ui::TableViewCellStyle style,
                                    std::optional<std::string> reuseIdentifier);

    // Shows the row; none shows an empty row.
    void loadData(const std::shared_ptr<ZPWMarketingDetailModel>& model);
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

    // The reading time with every blank widened to eleven.
    static std::string widenedTime(const std::string& addTime);

    const std::shared_ptr<platform::ui::Label>& label1() const { return label1_; }
    const std::shared_ptr<platform::ui::Label>& label2() const { return label2_; }

private:
    void createUI();

    std::shared_ptr<platform::ui::Label> label1_;
    std::shared_ptr<platform::ui::Label> label2_;
    std::shared_ptr<platform::ui::View> line_;
};
