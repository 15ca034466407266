#pragma once
// A published box's header for a table: the company strip (picture and name) and the ad text as a note folded to
// three lines, with "全文" / "收起" under it when the note is longer. Nothing in the application shows it yet.

#include "marketing/ZPWBoxInfoModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>

class ZPWBoxInfoHeaderView : public platform::ui::View {
    PLATFORM_CLASS(ZPWBoxInfoHeaderView, View)
public:
    // The one header of the process: (0, 0, W, 500), white.
    static std::shared_ptr<ZPWBoxInfoHeaderView> shareInstance();

    explicit ZPWBoxInfoHeaderView(const platform::ui::Rect& frame);
    void createUI();
    void configData() {}

    // Company picture, name and note from the box; the note folds to three lines.
    void setModel(std::shared_ptr<ZPWBoxInfoModel> model);
    const std::shared_ptr<ZPWBoxInfoModel>& model() const { return model_; }
    // Folds or unfolds the note.
    void noteBtn(platform::ui::Button& sender);
    // Ends the header 10 below the note, or below the note button when it shows.
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::View>& companyView() const { return companyView_; }
    const std::shared_ptr<platform::ui::View>& lineView() const { return lineView_; }
    const std::shared_ptr<platform::ui::ImageView>& logoImgView() const { return logoImgView_; }
    const std::shared_ptr<platform::ui::Label>& companyLabel() const { return companyLabel_; }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::ui::Button>& noteButton() const { return noteBtn_; }
    const std::function<void()>& block() const { return block_; }
    void setBlock(std::function<void()> block) { block_ = std::move(block); }
    platform::ui::Rect newFrame() const { return newFrame_; }
    void setNewFrame(platform::ui::Rect frame) { newFrame_ = frame; }

private:
    // Whether the whole note takes more than three lines.
    bool noteIsLong() const;

    std::shared_ptr<platform::ui::View> companyView_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::ImageView> logoImgView_;
    std::shared_ptr<platform::ui::Label> companyLabel_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Button> noteBtn_;
    std::shared_ptr<ZPWBoxInfoModel> model_;
    std::function<void()> block_;
    platform::ui::Rect newFrame_;
};
