#pragma once
// The spread statistics ("传播统计"): a white header panel with the brand name, the ads ordered and the reads, and
// below it the bottom area, which holds an empty line chart until the first answer and the paged reader list
// from then on (pull down for page 1 again, drag past the end for the next page).
//
// The reader list is built once and reloaded on every later answer, so a load-more keeps the reader's place.
// Failures and refusals show their tip and leave what is shown; the refresh controls and the overlay end with
// every request (the view model's pager).

#include <memory>
#include <string>
#include <vector>

#include "common/ListScreenControls.h"
#include "common/ZPWBaseViewController.h"
#include "marketing/ZPWMarketingViewModel.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controls/LineChartView.h"
#include "platform/ui/lists/TableView.h"

class ZPWMarketingViewController : public ZPWBaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::LineChartDataSource {
    PLATFORM_CLASS(ZPWMarketingViewController, ZPWBaseViewController)

public:
    static constexpr const char* kTitle = "传播统计";
    static constexpr const char* kOrderedCaption = "总订购广告数／条";
    static constexpr const char* kReadCaption = "实际被阅读量／次";
    static constexpr double kChartHeight = 244;

    ZPWMarketingViewController() = default;
    ~ZPWMarketingViewController() override;

    // Set by the creator before the view loads.
    const std::shared_ptr<ZPWMarketingViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWMarketingViewModel> viewModel) { viewModel_ = std::move(viewModel); }

    void viewDidLoad() override;
    // Title, header panel and bottom area, then the empty chart.
    void createUI();
    // The empty chart in the bottom area (whatever was there goes).
    void createLeftBottomView();
    // A new reader list in the bottom area (whatever was there goes).
    void createRightBottomView();
    // Shows the reader list: builds it the first time, reloads it (keeping its place) afterwards. The chart points
    // are not used.
    void loadChartUI(const std::vector<std::shared_ptr<ZPWMarketingCountModel>>& points);
    // The statistics request.
    void pushMarketingHttp();
    // The reader pages shown, asked for again (page 1 before any). The pull-down asks for page 1 again, the
    // load-more for the page after the last one that brought rows (common/ListScreenControls).
    void pushSendPacketHttp();
    // Switches between the two tabs tagged 100 and 101 (nothing on this screen has those tags or calls it).
    void moveRedLine(const std::shared_ptr<platform::ui::Control>& sender);

    // Table.
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                                       const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

    // Chart: the points of the last statistics answer.
    std::vector<std::string> chartXLabels(platform::ui::LineChartView&) override;
    std::vector<std::vector<std::string>> chartYValues(platform::ui::LineChartView&) override;
    std::vector<platform::ui::Color> chartColors(platform::ui::LineChartView&) override;
    std::optional<platform::ui::ChartRange> chartValueRange(platform::ui::LineChartView&) override;
    std::optional<platform::ui::ChartRange> chartMarkRange(platform::ui::LineChartView&) override;
    bool chartShowsHorizontalLine(platform::ui::LineChartView&, std::size_t) override { return true; }
    bool chartShowsMaxMin(platform::ui::LineChartView&, std::size_t) override { return false; }

    const std::shared_ptr<platform::ui::Label>& lastTimeLabel() const { return lastTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& readCountLabel() const { return readCountLabel_; }
    const std::shared_ptr<platform::ui::Label>& ticketsCountLabel() const { return ticketsCountLabel_; }
    // Never made: written to, never shown.
    const std::shared_ptr<platform::ui::Label>& unUseADCountLabel() const { return unUseADCountLabel_; }
    const std::shared_ptr<platform::ui::Label>& unUseMoneyCountLabel() const { return unUseMoneyCountLabel_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<platform::ui::View>& bgBottomView() const { return bgBottomView_; }
    const std::shared_ptr<platform::ui::LineChartView>& chartView() const { return chartView_; }

private:
    std::shared_ptr<ZPWMarketingViewController> sharedSelf();
    void createHeaderPanel();
    void contentArrived(const platform::Value& tag);
    void failureArrived(const std::optional<platform::Error>& failure);
    // The overlay of the list requests: one at a time, gone once none is under way.
    void showListOverlay();
    void hideListOverlay();

    std::shared_ptr<ZPWMarketingViewModel> viewModel_;
    std::shared_ptr<platform::ui::View> headerPanel_;
    std::shared_ptr<platform::ui::Label> lastTimeLabel_;
    std::shared_ptr<platform::ui::Label> readCountLabel_;
    std::shared_ptr<platform::ui::Label> ticketsCountLabel_;
    std::shared_ptr<platform::ui::Label> usedTicketsCountLabel_;
    std::shared_ptr<platform::ui::Label> unUseADCountLabel_;
    std::shared_ptr<platform::ui::Label> unUseMoneyCountLabel_;
    std::shared_ptr<platform::ui::View> redLine_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<platform::ui::View> bgBottomView_;
    std::shared_ptr<platform::ui::LineChartView> chartView_;
    ListOverlay listOverlay_;
};
