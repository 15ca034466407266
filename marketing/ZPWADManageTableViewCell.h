#pragma once
// One row of an ad-management list: the ad's first picture and its store name above a hairline, and two buttons
// below it. The reuse identifier "release" gives the release layout ("内容修改", "申请退订"); any other the history
// layout ("删除", "再次发布"). Each button calls its callback with the row's model, when one is set.
// Nothing in the app creates this cell; it is kept as the app was designed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "marketing/ZPWADManageModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableViewCell.h"

class ZPWADManageTableViewCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWADManageTableViewCell, platform::ui::TableViewCell)

public:
    using ModelBlock = std::function<void(const std::shared_ptr<ZPWADManageModel>&)>;
    static constexpr const char* kReleaseIdentifier = "release";
    // Where the layout ends below the cell's top.
    static constexpr double kLayoutHeight = 108.5;

    ZPWADManageTableViewCell(platform::ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    static std::shared_ptr<ZPWADManageTableViewCell> initWithStyle(platform::ui::TableViewCellStyle style,
                                                                   std::optional<std::string> reuseIdentifier);

    // Shows the row: its first picture from the image host (placeholder "img_03") and its store name.
    void loadData(const std::shared_ptr<ZPWADManageModel>& model);

    void clickChangeBlock(ModelBlock block);
    void clickApplyBlock(ModelBlock block);
    void clickCancleBlock(ModelBlock block);
    void clickResubBlock(ModelBlock block);
    void clickEditingBlock(ModelBlock block);

    void clickChangeButton(platform::ui::Control& sender);
    void clickApplyButton(platform::ui::Control& sender);
    void clickCancelButton(platform::ui::Control& sender);
    void clickReSubButton(platform::ui::Control& sender);
    void clickditingButton(platform::ui::Control& sender);

    // A hairline in "#eeeeee", added to the content view.
    std::shared_ptr<platform::ui::View> createLine();

    const std::shared_ptr<ZPWADManageModel>& model() const { return model_; }
    const std::shared_ptr<platform::ui::ImageView>& picImageView() const { return picImageView_; }
    const std::shared_ptr<platform::ui::Label>& adTitleLabel() const { return adTitleLabel_; }
    // Formed by loadData but placed in neither layout.
    const std::shared_ptr<platform::ui::Label>& adAreaLabel() const { return adAreaLabel_; }
    const std::shared_ptr<platform::ui::Label>& adtimeLabel() const { return adtimeLabel_; }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::ui::Button>& resubButton() const { return resubButton_; }
    const std::shared_ptr<platform::ui::Button>& editingButton() const { return editingButton_; }
    const std::shared_ptr<platform::ui::Button>& changeContentButton() const { return changeContentButton_; }
    const std::shared_ptr<platform::ui::Button>& applyMoneyButton() const { return applyMoneyButton_; }

private:
    void createUI();
    void createReleaseUI();
    void createHistoryUI();
    // The two buttons under the line, the hairline between them, each calling `action` on touch up inside.
    void createButtons(std::shared_ptr<platform::ui::Button>& left, const char* leftTitle, const char* leftImage,
                       void (ZPWADManageTableViewCell::*leftAction)(platform::ui::Control&),
                       std::shared_ptr<platform::ui::Button>& right, const char* rightTitle, const char* rightImage,
                       void (ZPWADManageTableViewCell::*rightAction)(platform::ui::Control&));
    void call(const ModelBlock& block) const;

    ModelBlock cancleButtonBlock_;
    ModelBlock resubButtonBlock_;
    ModelBlock editingButtonBlock_;
    ModelBlock changeBlock_;
    ModelBlock applyBlock_;
    std::shared_ptr<ZPWADManageModel> model_;
    std::shared_ptr<platform::ui::ImageView> picImageView_;
    std::shared_ptr<platform::ui::Label> adTitleLabel_;
    std::shared_ptr<platform::ui::Label> adAreaLabel_ = std::make_shared<platform::ui::Label>();
    std::shared_ptr<platform::ui::Label> adtimeLabel_ = std::make_shared<platform::ui::Label>();
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::shared_ptr<platform::ui::Button> resubButton_;
    std::shared_ptr<platform::ui::Button> editingButton_;
    std::shared_ptr<platform::ui::Button> changeContentButton_;
    std::shared_ptr<platform::ui::Button> applyMoneyButton_;
    std::shared_ptr<platform::ui::View> line_;
};
