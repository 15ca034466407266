#include "marketing/ZPWGiftUsedViewController.h"

#include "common/BaseModel.h"
#include "common/ListScreenControls.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "marketing/ZPWGiftUsedCell.h"
#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"

using namespace platform::ui;
using platform::Value;

ZPWGiftUsedViewController::~ZPWGiftUsedViewController() = default;

std::shared_ptr<ZPWGiftUsedViewController> ZPWGiftUsedViewController::sharedSelf() {
    return std::static_pointer_cast<ZPWGiftUsedViewController>(shared_from_this());
}

void ZPWGiftUsedViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavigationBar();
    createTableView();
    if (!viewModel_) return;
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value& value) { self.contentArrived(value); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.failureArrived(failure); });
}

void ZPWGiftUsedViewController::viewDidAppear(bool animated) {
    ZPWBaseViewController::viewDidAppear(animated);
    loadAllData();
}

void ZPWGiftUsedViewController::didReceiveMemoryWarning() { ZPWBaseViewController::didReceiveMemoryWarning(); }

void ZPWGiftUsedViewController::configNavigationBar() {
    if (const auto& bar = navigationBarView())
        if (const auto& title = bar->titleLabel()) title->setText(kTitle);
}

void ZPWGiftUsedViewController::createTableView() {
    tableView_ = std::make_shared<TableView>(Rect(), TableViewStyle::Plain);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedSelf();
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    view()->addSubview(tableView_);
    nearByNavigationBarView(tableView_, false);
    std::weak_ptr<ZPWGiftUsedViewController> weak = self;
    auto controls = addListGestures(*tableView_, viewModel_,
                                    [weak] {
                                        auto self = weak.lock();
                                        if (!self || self->listOverlayShown_) return;
                                        self->listOverlayShown_ = true;
                                        self->showOverlay(std::string(kLoadingTitle));
                                    },
                                    weakCall(weak, &ZPWGiftUsedViewController::hideOverlaysIfIdle));
    if (viewModel_) viewModel_->attachListControls(std::move(controls));
}

// --- Requests -------------------------------------------------------------------------------------------------

void ZPWGiftUsedViewController::loadAllData() {
    if (viewModel_) viewModel_->reload();
}

void ZPWGiftUsedViewController::refreshHttp() {
    if (viewModel_) viewModel_->refresh();
}

void ZPWGiftUsedViewController::nextPage() {
    // None while another list request is under way: its ending ends the footer.
    if (viewModel_) viewModel_->loadMore();
}

void ZPWGiftUsedViewController::yanz(const std::shared_ptr<ZPWGiftUsedModel>& model) {
    if (!viewModel_ || !model) return;
    showOverlay(std::nullopt);
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["couponId"] = model->couponId ? Value(*model->couponId) : Value();
    viewModel_->requestGiftCheckData(Value(std::move(params)));
}

void ZPWGiftUsedViewController::popCurrentController() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ZPWGiftUsedViewController::showOverlay(const std::optional<std::string>& title) {
    ++overlaysShown_;
    ZPWLoading::showActivityViewFromHUDTitle(title, view());
}

void ZPWGiftUsedViewController::hideOverlaysIfIdle() {
    if (viewModel_ && viewModel_->isBusy()) return;
    listOverlayShown_ = false;
    for (; overlaysShown_ > 0; --overlaysShown_) ZPWLoading::hideHUDAnimated(true, view());
}

// --- Answers --------------------------------------------------------------------------------------------------

void ZPWGiftUsedViewController::contentArrived(const Value& tag) {
    hideOverlaysIfIdle();
    if (!viewModel_) return;
    const std::string* text = tag.text();
    if (text && *text == ZPWGiftUsedViewModel::kGiftUsedTag) {
        const auto& footer = tableView_ ? tableView_->loadMoreFooter() : nullptr;
        // Reloaded in either case, so a verified or vanished row never stays on screen. The offset stays: a
        // reload brings the same pages back under the merchant's eyes; a pull-down shows page 1 from the top.
        if (tableView_) {
            tableView_->reloadData();
            if (viewModel_->pager().lastChange() == ListPaging::Change::Refreshed)
                tableView_->setContentOffset(tableView_->minContentOffset());
        }
        if (!viewModel_->giftArray().empty()) {
            if (footer) footer->setHidden(false);
            return;
        }
        ZPWLoading::ZPWToolTipInWindow(std::string(kNoSignupsTip), view());
        if (footer) footer->setHidden(true);
        // The pop holds the screen until it runs, and leaves it alone once it is no longer on top of its stack.
        auto self = sharedSelf();
        platform::RunLoop::main().after(kPopDelay, [self] {
            auto navigation = self->navigationController();
            if (navigation && navigation->topViewController() == self) navigation->popViewController(true);
        });
        return;
    }
    const auto& model = viewModel_->model();
    if (!model) return;
    ZPWLoading::ZPWToolTipInWindow(std::string(kDeletedTip), view());
    // The verified row leaves at once; the rows below it move up into its place.
    if (viewModel_->removeVerifiedRow() && tableView_) tableView_->reloadData();
    auto self = sharedSelf();
    platform::RunLoop::main().after(kReloadDelay, [self] { self->loadAllData(); });
}

void ZPWGiftUsedViewController::failureArrived(const std::optional<platform::Error>& failure) {
    hideOverlaysIfIdle();
    ServerMessage::showFailure(failure, view());
}

// --- Table ----------------------------------------------------------------------------------------------------

long ZPWGiftUsedViewController::numberOfRowsInSection(TableView&, long) {
    return viewModel_ ? static_cast<long>(viewModel_->giftArray().size()) : 0;
}

std::shared_ptr<TableViewCell> ZPWGiftUsedViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                                const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ZPWGiftUsedCell>(
        tableView.dequeueReusableCellWithIdentifier(ZPWGiftUsedCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<ZPWGiftUsedCell>(TableViewCellStyle::Default, ZPWGiftUsedCell::kReuseIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setRightButtons({SwipeTableCell::buttonWithTitle(kCallButton, Color::red(), kSwipeButtonPadding),
                               SwipeTableCell::buttonWithTitle(kVerifyButton, Color::lightGray(), kSwipeButtonPadding)});
        cell->setRightSwipeTransition(SwipeTransition::Static);
    }
    std::shared_ptr<ZPWGiftUsedModel> row;
    if (viewModel_ && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < viewModel_->giftArray().size())
        row = viewModel_->giftArray()[static_cast<std::size_t>(indexPath.row)];
    cell->setModelData(row);
    cell->setDelegate(std::static_pointer_cast<SwipeTableCellDelegate>(sharedSelf()));
    return cell;
}

std::optional<double> ZPWGiftUsedViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return Screen::main().bounds().height() * 60 / 568;
}

void ZPWGiftUsedViewController::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// --- Swipe buttons and their alerts ---------------------------------------------------------------------------

std::shared_ptr<ZPWGiftUsedModel> ZPWGiftUsedViewController::rowOfCell(SwipeTableCell& cell) {
    if (!viewModel_ || !tableView_) return nullptr;
    const auto indexPath = tableView_->indexPathForCell(cell);
    const auto& rows = viewModel_->giftArray();
    if (!indexPath || indexPath->row < 0 || static_cast<std::size_t>(indexPath->row) >= rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(indexPath->row)];
}

std::shared_ptr<ZPWGiftUsedModel> ZPWGiftUsedViewController::currentRow(
    const std::shared_ptr<ZPWGiftUsedModel>& picked) const {
    if (!viewModel_ || !picked) return nullptr;
    for (const auto& row : viewModel_->giftArray())
        if (row == picked) return row;
    // The list was reloaded meanwhile: the same sign-up under its new entry.
    for (const auto& row : viewModel_->giftArray())
        if (row && row->couponId && row->couponId == picked->couponId) return row;
    return nullptr;
}

bool ZPWGiftUsedViewController::swipeTableCellTappedButtonAtIndex(SwipeTableCell& cell, std::size_t index,
                                                                  SwipeDirection, bool) {
    const auto row = rowOfCell(cell);
    if (!row) return true;
    if (index == 0)
        offerCall(row);
    else
        askVerify(row);
    return true;
}

void ZPWGiftUsedViewController::offerCall(const std::shared_ptr<ZPWGiftUsedModel>& row) {
    const std::string number = row->userMobile.value_or(std::string());
    // A number without a digit cannot be called: no alert, as for an empty one.
    const auto url = CommUtls::telURL(number);
    if (!url) return;
    std::weak_ptr<ZPWGiftUsedViewController> weak = sharedSelf();
    AlertView::showWithTitle(std::string(kCallAlertTitle), number, std::string(kCancelButton), {kCallAlertButton},
                             [weak, row, url](AlertView&, long buttonIndex) {
                                 if (buttonIndex != 1) return;
                                 auto self = weak.lock();
                                 if (!self || !self->currentRow(row)) return;
                                 platform::Application::shared().openURL(*url);
                             });
}

void ZPWGiftUsedViewController::askVerify(const std::shared_ptr<ZPWGiftUsedModel>& row) {
    std::weak_ptr<ZPWGiftUsedViewController> weak = sharedSelf();
    AlertView::showWithTitle(std::string(kVerifyAlertTitle), std::string(kVerifyAlertMessage),
                             std::string(kCancelButton), {kConfirmButton},
                             [weak, row](AlertView&, long buttonIndex) {
                                 if (buttonIndex != 1) return;
                                 auto self = weak.lock();
                                 if (!self) return;
                                 if (auto current = self->currentRow(row)) self->verify(current);
                             });
}

std::optional<long long> ZPWGiftUsedViewController::wholeCouponId(const platform::mapping::Text& couponId) {
    if (!couponId || couponId->empty() || couponId->size() > 18) return std::nullopt;
    long long value = 0;
    for (const char c : *couponId) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void ZPWGiftUsedViewController::verify(const std::shared_ptr<ZPWGiftUsedModel>& row) {
    if (!viewModel_) return;
    // An id that is not a whole number would be sent as 0 or as a part of itself: another record could go.
    const auto couponId = wholeCouponId(row->couponId);
    if (!couponId) {
        ServerMessage::showBusyTip(view());
        return;
    }
    showOverlay(std::nullopt);
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["couponId"] = Value(*couponId);
    viewModel_->requestDeleteGift(Value(std::move(params)), row);
}
