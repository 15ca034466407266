#pragma once
// The account tab "我的": a red header with the logo and "账号: " and the stored phone (a tap opens settings), then
// the service phone (a tap offers to call it), "关于我们" with the version, and "意见反馈".

#include <memory>

#include "account/ZPWMyAccountViewModel.h"
#include "common/NavigationBarController.h"
#include "platform/ui/lists/TableView.h"

class ZPWMyAccountViewController : public NavigationBarController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
    PLATFORM_CLASS(ZPWMyAccountViewController, NavigationBarController)

public:
    static constexpr const char* kTitle = "我的";
    // The tip after the feedback screen reports an accepted send.
    static constexpr const char* kFeedBackSent = "发送成功";
    static constexpr const char* kCellIdentifier = "UsedCell";
    static constexpr double kHeaderHeight = 100;
    static constexpr double kRowHeight = 40;
    static constexpr double kSectionGap = 16;

    ~ZPWMyAccountViewController() override;

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // Bar style 0, title "我的".
    void configNavigationBar();
    void createTableView();
    void createHeadView();
    // Pushes the settings screen.
    void headerViewClick(platform::ui::Control& sender);

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                  const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& tableView,
                                                               long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    const std::shared_ptr<ZPWMyAccountViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWMyAccountViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }
    const std::shared_ptr<platform::ui::View>& shareView() const { return shareView_; }

private:
    std::shared_ptr<ZPWMyAccountViewController> sharedSelf();
    // The service-phone row: an alert offering to call the stored station phone, when it has a number.
    void offerServiceCall();
    void pushWithoutTabBar(const std::shared_ptr<platform::ui::ViewController>& screen);

    std::shared_ptr<ZPWMyAccountViewModel> viewModel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::View> shareView_;
};
