#pragma once
// The announcements tab: a paged list of the service's announcements under the bar "公告", with pull-down refresh
// and load-more. Every appearance (first display, back from a detail, a switch back to the tab) asks again for the
// pages shown, which replace the rows together at the merchant's place; a pull-down shows page 1 from the top. A
// row opens the announcement's detail. The table reaches the view's bottom less 44 points, under the tab bar
// drawn over the tab's view.

#include <memory>

#include "common/ListScreenControls.h"
#include "common/NavigationBarController.h"
#include "marketing/ZPWAnnouncementViewModel.h"
#include "platform/ui/lists/TableView.h"

class ZPWAnnouncementViewController : public NavigationBarController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
    PLATFORM_CLASS(ZPWAnnouncementViewController, NavigationBarController)

public:
    static constexpr const char* kTitle = "公告";
    static constexpr const char* kEmptyTip = "暂时没有公告信息";
    static constexpr const char* kCellIdentifier = "ID";

    ~ZPWAnnouncementViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Bar style 0, title "公告".
    void configNavigationBar();
    void createUI();
    // Appearance: the pages shown, asked for again. The activity overlay shows over the view while any list
    // request counts.
    // The pull-down asks for page 1, replacing the rows; the load-more for the page after the last one that brought
    // rows (common/ListScreenControls).
    void pushAnnounceHttp();

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                  const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ZPWAnnouncementViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWAnnouncementViewModel> viewModel) { viewModel_ = std::move(viewModel); }

private:
    std::shared_ptr<ZPWAnnouncementViewController> sharedSelf();
    void contentArrived();
    void requestFailed(const std::optional<platform::Error>& failure);
    void showOverlay();
    void hideOverlay();

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<ZPWAnnouncementViewModel> viewModel_;
    ListPaging::Controls listControls_;  // made with the table, given to the view model's pager
    ListOverlay overlay_;
};
