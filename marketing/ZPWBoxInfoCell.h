#pragma once
// A table cell with one ad picture of a published box over its caption. Nothing in the application shows it yet.

#include "marketing/AdvertisingPics.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"

#include <memory>
#include <string>

class ZPWBoxInfoCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWBoxInfoCell, TableViewCell)
public:
    static constexpr const char* kSampleText =
        "赣南脐橙，江西省赣州市特产，中国国家地理标志产品。赣南脐橙年产量达百万吨，原产地江西省赣州市已经成为脐橙种植面积世界第一";

    // Registers the class under its name with `tableView` and hands out a reusable (or new) cell.
    static std::shared_ptr<ZPWBoxInfoCell> zpwCommodityDetailCellWithTableView(platform::ui::TableView& tableView);

    ZPWBoxInfoCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    void createUI();
    // The sample text and the placeholder picture.
    void configData();
    void setModel(std::shared_ptr<AdvertisingPics> model);
    const std::shared_ptr<AdvertisingPics>& model() const { return model_; }
    void setSelected(bool selected, bool animated = false) override;
    void awakeFromNib() {}
    // Places the picture and the caption the first time the cell lays itself out.
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::ImageView>& profileUrlImageView() const { return profileUrlImageView_; }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<platform::ui::ImageView> profileUrlImageView_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<AdvertisingPics> model_;
    bool laidOut_ = false;
};
