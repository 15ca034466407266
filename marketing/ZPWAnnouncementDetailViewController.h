#pragma once
// One announcement: the header "公告详情", an icon and a speech bubble with the title, a rule and the whole
// content. Opened from the list with the row's announcement; it sends no request then. With a detail view model
// (which nothing in the application gives it) it shows the detail answer instead.

#include <memory>

#include "common/ZPWBaseViewController.h"
#include "marketing/ZPWAnnouncementDetailViewModel.h"
#include "marketing/ZPWAnnouncementInfotModel.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

class ZPWAnnouncementDetailViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWAnnouncementDetailViewController, ZPWBaseViewController)

public:
    static constexpr const char* kTitle = "公告";
    static constexpr const char* kHeader = "公告详情";

    ~ZPWAnnouncementDetailViewController() override;

    void viewDidLoad() override;
    void createUI();
    // The bubble's height for the content label's text: its height at the label's own width, plus 60.
    void sizeBubble();
    // The width the content label has inside the bubble on the main screen.
    static double contentWidth();

    const std::shared_ptr<ZPWAnnouncementDetailViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWAnnouncementDetailViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<ZPWAnnouncementInfotModel>& infoModel() const { return infoModel_; }
    void setInfoModel(std::shared_ptr<ZPWAnnouncementInfotModel> model) { infoModel_ = std::move(model); }
    const std::shared_ptr<platform::ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ui::Label>& mainTitleLabel() const { return mainTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& secondTitleLabel() const { return secondTitleLabel_; }

private:
    void detailArrived();
    void detailFailed(const std::optional<platform::Error>& failure);

    std::shared_ptr<ZPWAnnouncementDetailViewModel> viewModel_;
    std::shared_ptr<ZPWAnnouncementInfotModel> infoModel_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::shared_ptr<platform::ui::Label> mainTitleLabel_;
    std::shared_ptr<platform::ui::Label> secondTitleLabel_;
};
