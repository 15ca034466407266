#pragma once
// The sign-up list ("报名统计"): the customers who signed up for the ad, page by page. Every time the screen comes
// into view it asks again for the pages shown, which replace the rows together at the merchant's place. Swiping a
// row to the left uncovers "拨号" (call the customer) and "验证" (verify the sign-up at the counter, which deletes
// it at the server: the row leaves at once, the others stay in place, and the pages shown are asked for again a
// second later). When the list is empty the screen says so and goes back by itself 2 s later.
//
// Failures and refusals show their tip and leave the rows as they are; the refresh controls and the overlay end
// with every request. Every row lookup checks that the row still exists.

#include <memory>
#include <optional>
#include <string>

#include "common/ZPWBaseViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "platform/ui/lists/SwipeTableCell.h"
#include "platform/ui/lists/TableView.h"

class ZPWGiftUsedViewController : public ZPWBaseViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public platform::ui::SwipeTableCellDelegate {
    PLATFORM_CLASS(ZPWGiftUsedViewController, ZPWBaseViewController)

public:
    static constexpr const char* kTitle = "报名统计";
    static constexpr const char* kLoadingTitle = "正在加载";
    static constexpr const char* kNoSignupsTip = "暂时没有报名者";
    static constexpr const char* kDeletedTip = "删除成功";
    static constexpr const char* kCallButton = "拨号";
    static constexpr const char* kVerifyButton = "验证";
    static constexpr const char* kCallAlertTitle = "客户电话";
    static constexpr const char* kCallAlertButton = "呼叫";
    static constexpr const char* kVerifyAlertTitle = "温馨提示";
    static constexpr const char* kVerifyAlertMessage = "验证后报名者信息自动删除";
    static constexpr const char* kCancelButton = "取消";
    static constexpr const char* kConfirmButton = "确定";
    static constexpr double kPopDelay = 2.0;
    static constexpr double kReloadDelay = 1.0;
    // Blank room left and right of each swipe button's title.
    static constexpr double kSwipeButtonPadding = 30;

    ZPWGiftUsedViewController() = default;
    ~ZPWGiftUsedViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWGiftUsedViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWGiftUsedViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    // Reloads the list from page 1 on every appearance.
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // The bar's title text only.
    void configNavigationBar();
    void createTableView();
    // The pages shown, asked for again (page 1 before any), under the overlay "正在加载".
    void loadAllData();
    // Pull-down: page 1, replacing the rows. Load-more: the page after the last one that brought rows.
    void refreshHttp();
    void nextPage();
    // The coupon-use request for a sign-up (nothing calls it).
    void yanz(const std::shared_ptr<ZPWGiftUsedModel>& model);
    // Pops the screen (nothing calls it).
    void popCurrentController();

    // Table.
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                       const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<bool> canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return true;
    }
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return platform::ui::TableViewCellEditingStyle::Delete;
    }
    void commitEditingStyle(platform::ui::TableView&, platform::ui::TableViewCellEditingStyle,
                            const platform::ui::IndexPath&) override {}

    // Swipe buttons: 0 "拨号", 1 "验证". The row slides back afterwards.
    bool swipeTableCellTappedButtonAtIndex(platform::ui::SwipeTableCell& cell, std::size_t index,
                                           platform::ui::SwipeDirection direction, bool fromExpansion) override;

    // The couponId to send for a sign-up id: its value when the text is a whole number (digits only), else none.
    static std::optional<long long> wholeCouponId(const platform::mapping::Text& couponId);

private:
    std::shared_ptr<ZPWGiftUsedViewController> sharedSelf();
    void contentArrived(const platform::Value& tag);
    void failureArrived(const std::optional<platform::Error>& failure);
    // The row of `cell` in the current list, or none when it no longer has one.
    std::shared_ptr<ZPWGiftUsedModel> rowOfCell(platform::ui::SwipeTableCell& cell);
    // The current row for a sign-up picked earlier: the same entry, or one with the same id; none when gone.
    std::shared_ptr<ZPWGiftUsedModel> currentRow(const std::shared_ptr<ZPWGiftUsedModel>& picked) const;
    void offerCall(const std::shared_ptr<ZPWGiftUsedModel>& row);
    void askVerify(const std::shared_ptr<ZPWGiftUsedModel>& row);
    void verify(const std::shared_ptr<ZPWGiftUsedModel>& row);
    void showOverlay(const std::optional<std::string>& title);
    // Hides every overlay this screen showed once none of its requests is under way.
    void hideOverlaysIfIdle();

    std::shared_ptr<ZPWGiftUsedViewModel> viewModel_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    int overlaysShown_ = 0;
    bool listOverlayShown_ = false;
};
