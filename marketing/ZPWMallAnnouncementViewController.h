#pragma once
// A second announcements screen that nothing opens: the bar titled "公告" and nothing else.

#include <memory>

#include "common/NavigationBarController.h"
#include "marketing/ZPWMallAnnouncementViewModel.h"

class ZPWMallAnnouncementViewController : public NavigationBarController {
    PLATFORM_CLASS(ZPWMallAnnouncementViewController, NavigationBarController)

public:
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    // Bar style 0, title "公告".
    void configNavigationBar();

    const std::shared_ptr<ZPWMallAnnouncementViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWMallAnnouncementViewModel> viewModel) { viewModel_ = std::move(viewModel); }

private:
    std::shared_ptr<ZPWMallAnnouncementViewModel> viewModel_;
};
