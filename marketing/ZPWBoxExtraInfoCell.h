#pragma once
// A caption-and-value table cell for a published box's extra facts: row 0 the details address, row 1 the phone,
// row 2 the address, row 3 the promotion (with an arrow). Nothing in the application shows it yet.

#include "marketing/AdvertisingPics.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class ZPWBoxExtraInfoCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWBoxExtraInfoCell, TableViewCell)
public:
    static std::shared_ptr<ZPWBoxExtraInfoCell> zpwCommodityDetailCellWithTableView(platform::ui::TableView& tableView);
    static double cellForCellHeight(const platform::Value&) { return 0; }
    // The caption of each row: "更多详情:", "联系电话:", "店铺地址:", "促销活动:".
    static std::string captionForRow(long index);

    ZPWBoxExtraInfoCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    void createUI();
    // No selection highlight.
    void configData();
    // Shows `text` for row `index`; an unset details address or promotion says so and takes no touches.
    void getData(const std::optional<std::string>& text, long index);
    void setSelected(bool selected, bool animated = false) override;
    void awakeFromNib() {}
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<AdvertisingPics>& model() const { return model_; }
    void setModel(std::shared_ptr<AdvertisingPics> model) { model_ = std::move(model); }

private:
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::ImageView> arrowImageView_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    std::shared_ptr<AdvertisingPics> model_;
};
