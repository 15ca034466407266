/*
 * Runs the announcements list. viewDidLoad builds the table and its gestures, hands those controls
 * to the view model and subscribes to its content and error signals, and each viewDidAppear asks
 * for a reload. Answers return through contentArrived and requestFailed. Rows are read straight
 * from the view model's dataArray, and a tapped row is pushed as a detail screen.
 */
#include "marketing/ZPWAnnouncementViewController.h"

#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "marketing/ZPWAnnouncementDetailViewController.h"
#include "marketing/ZPWAnnouncementTableViewCell.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/RefreshHeader.h"

using namespace platform::ui;
using platform::Value;

ZPWAnnouncementViewController::~ZPWAnnouncementViewController() = default;

std::shared_ptr<ZPWAnnouncementViewController> ZPWAnnouncementViewController::sharedSelf() {
    // The controller must already be owned by a shared_ptr, because shared_from_this throws
    // otherwise; createUI and viewDidLoad depend on this.
    return std::static_pointer_cast<ZPWAnnouncementViewController>(shared_from_this());
}

void ZPWAnnouncementViewController::viewDidLoad() {
    NavigationBarController::viewDidLoad();
    configNavigationBar();
    createUI();
    // Without a view model nothing is observed, the list controls stay with the controller and the
    // table stays empty.
    if (!viewModel_) return;
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.contentArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.requestFailed(failure); });
    // createUI must run first because it fills listControls_, which is moved out here, so the
    // controller keeps none afterwards.
    viewModel_->attachListControls(std::move(listControls_));
}

void ZPWAnnouncementViewController::viewDidAppear(bool animated) {
    NavigationBarController::viewDidAppear(animated);
    pushAnnounceHttp();
}

void ZPWAnnouncementViewController::configNavigationBar() {
    const auto& bar = navigationBarView();
    if (!bar) return;
    bar->setNavagationBarStyle(0);
    bar->titleLabel()->setText(kTitle);
}

void ZPWAnnouncementViewController::createUI() {
    auto root = view();
    tableView_ = std::make_shared<TableView>(Rect(), TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::white());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    tableView_->setAccessibilityIdentifier("announcementTable");
    root->addSubview(tableView_);
    pinUnderNavigationBar(tableView_, 0, -44);

    const auto self = sharedSelf();
    listControls_ = addListGestures(*tableView_, viewModel_, weakCall(self, &ZPWAnnouncementViewController::showOverlay),
                                    weakCall(self, &ZPWAnnouncementViewController::hideOverlay));
    // Nothing to load more of until a page has rows.
    tableView_->loadMoreFooter()->setHidden(true);
}

void ZPWAnnouncementViewController::pushAnnounceHttp() {
    if (viewModel_) viewModel_->reload();
}

void ZPWAnnouncementViewController::showOverlay() { overlay_.show(view()); }

void ZPWAnnouncementViewController::hideOverlay() { overlay_.hide(view()); }

void ZPWAnnouncementViewController::contentArrived() {
    if (!viewModel_) return;
    // After any answer, an empty list shows the empty tip in the window and hides the load-more
    // footer; once rows arrive the footer shows again.
    const bool empty = viewModel_->dataArray().empty();
    if (empty) ZPWLoading::ZPWToolTipInWindow(std::string(kEmptyTip), view());
    if (const auto& footer = tableView_->loadMoreFooter()) footer->setHidden(empty);
    // The offset stays: a reload brings the same pages back under the merchant's eyes, a load-more adds below.
    tableView_->reloadData();
    // The pager records which input made the last change, and only a refresh sets the offset back
    // to minContentOffset.
    if (viewModel_->pager().lastChange() == ListPaging::Change::Refreshed)
        tableView_->setContentOffset(tableView_->minContentOffset());
}

void ZPWAnnouncementViewController::requestFailed(const std::optional<platform::Error>& failure) {
    // A refusal shows the server's message and the rows already shown stay; anything else the busy tip.
    ServerMessage::showFailure(failure, view());
}

long ZPWAnnouncementViewController::numberOfRowsInSection(TableView&, long) {
    // With no view model the count is zero, so the table asks for no cells.
    return viewModel_ ? static_cast<long>(viewModel_->dataArray().size()) : 0;
}

std::shared_ptr<TableViewCell> ZPWAnnouncementViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                                  const IndexPath& indexPath) {
    // A dequeued cell that is not an announcement cell, or no cell at all, leads to a new cell
    // with the same identifier.
    auto cell = std::dynamic_pointer_cast<ZPWAnnouncementTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<ZPWAnnouncementTableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    const auto& rows = viewModel_->dataArray();
    // An index outside the rows, or a null row, leaves the cell's labels untouched.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < rows.size() && rows[indexPath.row])
        cell->setData(*rows[indexPath.row]);
    return cell;
}

std::optional<double> ZPWAnnouncementViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // The height is fixed and matches the cell's constraints, whose rule ends at 73.
    return ZPWAnnouncementTableViewCell::kRowHeight;
}

void ZPWAnnouncementViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (!viewModel_) return;
    const auto& rows = viewModel_->dataArray();
    // A tap on an index outside the current rows pushes nothing.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
    auto detail = std::make_shared<ZPWAnnouncementDetailViewController>();
    detail->setHidesBottomBarWhenPushed(true);
    // The detail gets the same shared row model, not a copy.
    detail->setInfoModel(rows[indexPath.row]);
    // Without a navigation controller the detail is created but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
