/*
 * Runs the spread-statistics screen: a header panel with the brand and two counts, and below it a
 * bottom area that starts as a line chart. viewDidLoad builds the views, sends the statistics
 * request and subscribes to the view model. Each answer reaches contentArrived, which starts the
 * reader request after the statistics answer, fills the labels and, unless the read-count tag is
 * set, swaps the chart for the reader table. The controller also serves as the table's delegate
 * and data source and as the chart's data source, reading the view model's model and dataSource
 * each time it is asked.
 */
#include "marketing/ZPWMarketingViewController.h"

#include <algorithm>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/ViewAdditions.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "marketing/ZPWMarketingManageTableViewCell.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/lists/RefreshHeader.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

// Layout numbers in points. kFirstLineY and kLineStep place caption i at y = 58 + 38*i, so the two
// captions sit at 58 and 96.
constexpr double kPanelGap = 10;
constexpr double kPanelHeight = 124;
constexpr double kCaptionInset = 30;
constexpr double kLineHeight = 18;
constexpr double kRuleHeight = 0.5;
constexpr double kFirstLineY = 58;
constexpr double kLineStep = 38;
// Seconds the red underline takes to slide between tabs.
constexpr double kRedLineDuration = 2.0;

std::shared_ptr<Label> makeLabel(double fontSize, const Color& color, TextAlignment alignment) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

// Writes a label that may never have been made.
void setText(const std::shared_ptr<Label>& label, const platform::mapping::Text& text) {
    // A missing text shows as empty, so a field absent from one answer clears what an earlier
    // answer showed.
    if (label) label->setText(text.value_or(std::string()));
}

}  // namespace

ZPWMarketingViewController::~ZPWMarketingViewController() = default;

std::shared_ptr<ZPWMarketingViewController> ZPWMarketingViewController::sharedSelf() {
    // shared_from_this requires the controller to already be owned by a shared_ptr. The cast lets
    // delegates and callbacks hold the concrete type.
    return std::static_pointer_cast<ZPWMarketingViewController>(shared_from_this());
}

void ZPWMarketingViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    createUI();
    // Without a view model, the views stay empty: no request is sent and nothing is subscribed.
    if (!viewModel_) return;
    pushMarketingHttp();
    // No overlay stays up while the statistics request runs.
    ZPWLoading::hideHUDAnimated(true, view());
    // Each answer arrives as a tag value naming the request it belongs to, while failures carry
    // the optional error.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value& value) { self.contentArrived(value); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.failureArrived(failure); });
}

// --- Building the view ----------------------------------------------------------------------------------------

void ZPWMarketingViewController::createUI() {
    configNavgationBar(kTitle);
    // The header panel has to exist before the bottom area, because the bottom area's top is
    // constrained to the panel's bottom.
    createHeaderPanel();

    auto root = view();
    bgBottomView_ = std::make_shared<View>();
    bgBottomView_->setBackgroundColor(Color::white());
    root->addSubview(bgBottomView_);
    bgBottomView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(headerPanel_)).offset(kPanelGap);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.bottom().equalTo(ViewAttribute::bottom(root));
    });
    // The screen starts with the chart; createRightBottomView later replaces it with the table.
    createLeftBottomView();
}

void ZPWMarketingViewController::createHeaderPanel() {
    auto root = view();
    const double W = Screen::main().bounds().width();
    // Each column is half the width left after a 30-point inset on each side. For example, a
    // 375-wide screen gives (375-60)/2 = 157.5.
    const double halfWidth = (W - 2 * kCaptionInset) / 2;

    headerPanel_ = std::make_shared<View>();
    headerPanel_->setBackgroundColor(Color::white());
    root->addSubview(headerPanel_);
    headerPanel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationBarBottom()).offset(kPanelGap);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(kPanelHeight);
    });
    const auto& panel = headerPanel_;

    // Spans the full screen width and is later filled with the brand name.
    lastTimeLabel_ = makeLabel(16, Color::black(), TextAlignment::Center);
    panel->addSubview(lastTimeLabel_);
    lastTimeLabel_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel)).offset(20);
        make.width().equalTo(W);
        make.right().equalTo(ViewAttribute::right(panel));
        make.height().equalTo(kLineHeight);
    });

    const Color ruleColor = CommUtls::colorWithHexString("#eeeeee");
    // Adds a 0.5-high rule 10 points under the given view, inset 30 on each side. Its by-reference
    // captures are valid only while this function runs.
    auto addRule = [&](const std::shared_ptr<View>& above) {
        auto rule = std::make_shared<View>();
        rule->setBackgroundColor(ruleColor);
        panel->addSubview(rule);
        rule->makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(ViewAttribute::bottom(above)).offset(10);
            make.left().equalTo(ViewAttribute::left(panel)).offset(kCaptionInset);
            make.right().equalTo(ViewAttribute::right(panel)).offset(-kCaptionInset);
            make.height().equalTo(kRuleHeight);
        });
    };
    addRule(lastTimeLabel_);

    // Each caption and its count share one line; the counts hang below the line above them.
    auto addLine = [&](const char* caption, int index, const std::shared_ptr<View>& above) {
        auto captionLabel = makeLabel(14, Color::black(), TextAlignment::Left);
        captionLabel->setText(caption);
        captionLabel->setFrame(Rect(kCaptionInset, kFirstLineY + kLineStep * index, halfWidth, kLineHeight));
        panel->addSubview(captionLabel);
        auto count = makeLabel(14, Color::red(), TextAlignment::Right);
        panel->addSubview(count);
        count->makeConstraints([&](ConstraintMaker& make) {
            // Each count hangs 20 below the view above it. The first lands at 20+18+20 = 58 and
            // the second at 58+18+20 = 96, matching the captions' fixed y of 58 + 38*index.
            make.top().equalTo(ViewAttribute::bottom(above)).offset(20);
            make.width().equalTo(halfWidth);
            make.right().equalTo(ViewAttribute::right(panel)).offset(-kCaptionInset);
            make.height().equalTo(kLineHeight);
        });
        addRule(count);
        return count;
    };
    // The count beside the ordered caption is readCountLabel_, which contentArrived fills with
    // countPacket. The count beside the read caption is ticketsCountLabel_, filled with readNum.
    readCountLabel_ = addLine(kOrderedCaption, 0, lastTimeLabel_);
    ticketsCountLabel_ = addLine(kReadCaption, 1, readCountLabel_);
}

void ZPWMarketingViewController::createLeftBottomView() {
    if (!bgBottomView_) return;
    // Clearing bgBottomView_ first makes this a rebuild instead of stacking a second chart. It
    // also detaches any table, which is then hidden, so loadChartUI's check builds a new table.
    removeAllSubviews(*bgBottomView_);
    if (chartView_) {
        chartView_->removeFromSuperview();
        chartView_.reset();
    }
    const double W = Screen::main().bounds().width();
    // The initial frame is 20 narrower than the screen; the constraints below then pin the chart
    // to bgBottomView_'s full width.
    chartView_ = std::make_shared<LineChartView>(Rect(0, 0, W - 20, kChartHeight));
    chartView_->setDataSource(std::static_pointer_cast<LineChartDataSource>(sharedSelf()));
    chartView_->showInView(bgBottomView_);
    chartView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(bgBottomView_));
        make.left().equalTo(ViewAttribute::left(bgBottomView_));
        make.right().equalTo(ViewAttribute::right(bgBottomView_));
        make.height().equalTo(kChartHeight);
    });
    chartView_->setHidden(false);
    if (myTableView_) myTableView_->setHidden(true);
}

void ZPWMarketingViewController::createRightBottomView() {
    if (!bgBottomView_) return;
    removeAllSubviews(*bgBottomView_);
    // A new table is made on each call, so delegates and list gestures are set up afresh. The old
    // table was removed with removeAllSubviews.
    myTableView_ = std::make_shared<TableView>();
    bgBottomView_->addSubview(myTableView_);
    myTableView_->setBackgroundColor(Color::clear());
    myTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedSelf();
    myTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    myTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    // The overlay callbacks are weak calls, so the gestures do not keep the controller alive. The
    // returned controls are handed to the view model.
    auto controls = addListGestures(*myTableView_, viewModel_, weakCall(self, &ZPWMarketingViewController::showListOverlay),
                                    weakCall(self, &ZPWMarketingViewController::hideListOverlay));
    if (viewModel_) viewModel_->attachListControls(std::move(controls));
    myTableView_->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(bgBottomView_); });
}

void ZPWMarketingViewController::loadChartUI(const std::vector<std::shared_ptr<ZPWMarketingCountModel>>&) {
    // Reloads in place only while the existing table is still inside bgBottomView_ and visible;
    // otherwise it builds a new table.
    if (myTableView_ && myTableView_->superview() == bgBottomView_ && !myTableView_->isHidden())
        myTableView_->reloadData();
    else
        createRightBottomView();
}

// --- Requests -------------------------------------------------------------------------------------------------

void ZPWMarketingViewController::pushMarketingHttp() {
    if (!viewModel_) return;
    // The token is the only parameter of the statistics request.
    const std::string token = ZPWUserInfoManagerShared::sharedInstance().readToken();
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    viewModel_->requestMarketingData(Value(Value::Dictionary{{"token", Value(token)}}));
}

void ZPWMarketingViewController::pushSendPacketHttp() {
    // Reader pages are loaded by the view model; this call only starts a reload.
    if (viewModel_) viewModel_->reload();
}

void ZPWMarketingViewController::showListOverlay() { listOverlay_.show(view()); }

void ZPWMarketingViewController::hideListOverlay() { listOverlay_.hide(view()); }

// --- Answers --------------------------------------------------------------------------------------------------

void ZPWMarketingViewController::contentArrived(const Value& tag) {
    if (!viewModel_) return;
    const auto& model = viewModel_->model();
    // The tag names the request an answer belongs to. A non-text tag skips both tag checks but
    // still updates the labels.
    const std::string* text = tag.text();
    if (text && *text == ZPWMarketingViewModel::kMarketingTag) {
        // A statistics object whose own "resultCode" is the empty text stops the chain.
        const bool stopped = model && model->resultCode && model->resultCode->empty();
        // Otherwise, each statistics answer leads to one reader reload.
        if (!stopped) pushSendPacketHttp();
    }
    setText(readCountLabel_, model ? model->countPacket : std::nullopt);
    setText(ticketsCountLabel_, model ? model->readNum : std::nullopt);
    setText(unUseADCountLabel_, model ? model->surplus : std::nullopt);
    setText(unUseMoneyCountLabel_, model ? model->surplusMoney : std::nullopt);
    setText(lastTimeLabel_, model ? model->brandName : std::nullopt);
    // While the read-count tag is set, only the labels change and the bottom area is left as it
    // is.
    if (viewModel_->isReadCountTag()) return;
    loadChartUI(model && model->count ? *model->count : std::vector<std::shared_ptr<ZPWMarketingCountModel>>{});
    // A pull-down shows page 1 from the top; other answers leave the reader's place.
    const bool refreshed = viewModel_->pager().lastChange() == ListPaging::Change::Refreshed;
    if (text && *text == ZPWMarketingViewModel::kSendPacketTag && refreshed && myTableView_)
        myTableView_->setContentOffset(myTableView_->minContentOffset());
}

void ZPWMarketingViewController::failureArrived(const std::optional<platform::Error>& failure) {
    // The statistics overlay went at once; the list's goes when no reader request is left (the pager's idle
    // handler), so a failure never takes away an overlay that a request still under way needs.
    if (viewModel_ && !viewModel_->pager().isLoading()) hideListOverlay();
    // The server message appears even when the overlay stays up.
    ServerMessage::showFailure(failure, view());
}

void ZPWMarketingViewController::moveRedLine(const std::shared_ptr<Control>& sender) {
    if (!sender || !viewModel_) return;
    auto root = view();
    // The two tab buttons are found by tags 100 and 101; the sender's tag minus 100 is its index.
    auto first = std::dynamic_pointer_cast<Control>(root->viewWithTag(100));
    auto second = std::dynamic_pointer_cast<Control>(root->viewWithTag(101));
    const bool isFirst = sender == first;
    if (first) first->setSelected(isFirst);
    if (second) second->setSelected(!isFirst);
    // The table is rebuilt on every tab change, before the read-count tag is set.
    createRightBottomView();
    viewModel_->setIsReadCountTag(isFirst);
    // Without a red line, only the selection and the table change.
    if (!redLine_) return;
    const double W = Screen::main().bounds().width();
    // Index 0 moves the line to the view's x and index 1 to half the screen width beyond it, for
    // example 187.5 on a 375-wide screen.
    const double left = root->frame().x() + W * 0.5 * static_cast<double>(sender->tag() - 100);
    // Copied so the animation block holds the line view and not the controller.
    auto line = redLine_;
    View::animate(kRedLineDuration, [line, left] {
        Rect frame = line->frame();
        frame.origin.x = left;
        line->setFrame(frame);
    });
}

// --- Table ----------------------------------------------------------------------------------------------------

long ZPWMarketingViewController::numberOfRowsInSection(TableView&, long) {
    return viewModel_ ? static_cast<long>(viewModel_->dataSource().size()) : 0;
}

std::shared_ptr<TableViewCell> ZPWMarketingViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                                 const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ZPWMarketingManageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(ZPWMarketingManageTableViewCell::kReuseIdentifier));
    // A new cell is made when none can be reused or when the reused cell is of another type.
    if (!cell)
        cell = std::make_shared<ZPWMarketingManageTableViewCell>(TableViewCellStyle::Default,
                                                                 ZPWMarketingManageTableViewCell::kReuseIdentifier);
    std::shared_ptr<ZPWMarketingDetailModel> row;
    // An index outside the view model's rows gives an empty row instead of an out-of-range read.
    if (viewModel_ && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < viewModel_->dataSource().size())
        row = viewModel_->dataSource()[static_cast<std::size_t>(indexPath.row)];
    cell->loadData(row);
    return cell;
}

std::optional<double> ZPWMarketingViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return ZPWMarketingManageTableViewCell::kRowHeight;
}

// --- Chart ----------------------------------------------------------------------------------------------------

namespace {
std::vector<std::shared_ptr<ZPWMarketingCountModel>> chartPoints(const std::shared_ptr<ZPWMarketingViewModel>& vm) {
    // Any missing link gives no points, so every chart callback then sees an empty chart.
    if (!vm || !vm->model() || !vm->model()->count) return {};
    return *vm->model()->count;
}
}  // namespace

std::vector<std::string> ZPWMarketingViewController::chartXLabels(LineChartView&) {
    std::vector<std::string> labels;
    // Missing points or fields become empty strings, which keeps the labels and values the same
    // length.
    for (const auto& point : chartPoints(viewModel_)) labels.push_back(point && point->time ? *point->time : "");
    return labels;
}

std::vector<std::vector<std::string>> ZPWMarketingViewController::chartYValues(LineChartView&) {
    std::vector<std::string> values;
    for (const auto& point : chartPoints(viewModel_)) values.push_back(point && point->count ? *point->count : "");
    // A single series, so the chart draws one line.
    return {values};
}

std::vector<Color> ZPWMarketingViewController::chartColors(LineChartView&) {
    return {Color::fromRGB255(245, 94, 78), Color::fromRGB255(245, 94, 78), Color::fromRGB255(119, 107, 95)};
}

std::optional<ChartRange> ZPWMarketingViewController::chartValueRange(LineChartView&) {
    std::int64_t max = 0;
    for (const auto& point : chartPoints(viewModel_))
        if (point) max = std::max(max, platform::mapping::Conversion::integerValue(point->count));
    return ChartRange{static_cast<double>(max), 0};
}

std::optional<ChartRange> ZPWMarketingViewController::chartMarkRange(LineChartView&) { return ChartRange{0, 0}; }
