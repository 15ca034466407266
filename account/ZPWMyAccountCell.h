#pragma once
// A row of the account tab (40 points): icon, title, the detail text left of the arrow, the arrow, and a rule
// along the bottom.

#include <memory>
#include <optional>
#include <string>

#include "account/ZPWMyAccountUIModel.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableViewCell.h"

class ZPWMyAccountCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWMyAccountCell, TableViewCell)

public:
    ZPWMyAccountCell(platform::ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier);

    // Fills the row; a big arrow switches the arrow to its big size for good; the rule shows when `isShowLine`.
    void setCellData(const ZPWMyAccountUIModel& model, bool isShowLine);

    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::ui::Label>& cTitleLabel() const { return cTitleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& markImageVew() const { return markImageVew_; }
    const std::shared_ptr<platform::ui::Label>& detalLabel() const { return detalLabel_; }
    const std::shared_ptr<platform::ui::View>& lineView() const { return lineView_; }

private:
    void createUI();

    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::Label> cTitleLabel_;
    std::shared_ptr<platform::ui::ImageView> markImageVew_;
    std::shared_ptr<platform::ui::Label> detalLabel_;
    std::shared_ptr<platform::ui::View> lineView_;
};
