/*
 * Drives the account tab. viewDidLoad builds the bar, then a table that does not scroll, then its
 * red header, in that order because the header is attached to the table. The controller is the
 * table's data source and delegate, and the rows come from the view model's two arrays. Taps on
 * the header and the rows push the settings, about and feedback screens with the tab bar hidden,
 * or offer to call the station phone. A feedback screen's success callback keeps this controller
 * alive so it can show its tip.
 */
#include "account/ZPWMyAccountViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAboutUsViewController.h"
#include "account/ZPWFeedBackViewController.h"
#include "account/ZPWFeedBackViewModel.h"
#include "account/ZPWMyAccountCell.h"
#include "account/ZPWSettingViewController.h"
#include "account/ZPWSettingViewModel.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Application.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

ZPWMyAccountViewController::~ZPWMyAccountViewController() = default;

std::shared_ptr<ZPWMyAccountViewController> ZPWMyAccountViewController::sharedSelf() {
    // The controller must already be owned by a shared_ptr when this is called, because the table,
    // the header button and the callbacks all get it from here.
    return std::static_pointer_cast<ZPWMyAccountViewController>(shared_from_this());
}

void ZPWMyAccountViewController::viewDidLoad() {
    NavigationBarController::viewDidLoad();
    configNavigationBar();
    createTableView();
    createHeadView();
}

void ZPWMyAccountViewController::didReceiveMemoryWarning() { NavigationBarController::didReceiveMemoryWarning(); }

void ZPWMyAccountViewController::configNavigationBar() {
    const auto& bar = navigationBarView();
    if (!bar) return;
    bar->setNavagationBarStyle(0);
    bar->titleLabel()->setText(kTitle);
}

void ZPWMyAccountViewController::createTableView() {
    auto root = view();
    tableView_ = std::make_shared<TableView>(Rect(), TableViewStyle::Plain);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    // Table separators are off; each cell draws its own rule.
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setAccessibilityIdentifier("myAccountTable");
    root->addSubview(tableView_);
    // One point over the bar's bottom rule.
    pinUnderNavigationBar(tableView_, -1);
    tableView_->setScrollEnabled(false);
}

void ZPWMyAccountViewController::createHeadView() {
    headerView_ = std::make_shared<View>(Rect(0, 0, 0, kHeaderHeight));
    headerView_->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    headerView_->setAccessibilityIdentifier("myAccountHeader");
    // Without a table the header is still built, but it is never attached.
    if (tableView_) tableView_->setTableHeaderView(headerView_);
    const auto& header = headerView_;
    const double W = Screen::main().bounds().width();

    auto logo = std::make_shared<ImageView>(Image::named("Loading_photo"));
    header->addSubview(logo);
    logo->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(50);
        make.height().equalTo(50);
        make.top().equalTo(ViewAttribute::top(header));
        // The logo is centred from the screen width: for a width of 375 the left offset is (375 −
        // 50) / 2 = 162.5. This assumes the header is as wide as the screen.
        make.left().equalTo(ViewAttribute::left(header)).offset((W - 50) / 2);
    });

    auto account = std::make_shared<Label>();
    // The phone is read once, when the header is built; a later change to the stored phone does
    // not update it.
    account->setText("账号: " + ZPWUserInfoManagerShared::sharedInstance().readMobilePhone());
    account->setTextAlignment(TextAlignment::Center);
    account->setFont(Font::systemFont(16));
    account->setTextColor(Color::white());
    header->addSubview(account);
    account->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(logo)).offset(15);
        make.left().equalTo(ViewAttribute::left(header));
        make.right().equalTo(ViewAttribute::right(header));
        make.height().equalTo(20);
    });

    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setAccessibilityIdentifier("myAccountHeaderButton");
    button->addAction(
        weakCall(sharedSelf(), &ZPWMyAccountViewController::headerViewClick),
        ControlEventTouchUpInside);
    header->addSubview(button);
    // The title-less custom button covers the whole header, so a tap anywhere on it opens
    // settings.
    button->makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(header); });
}

void ZPWMyAccountViewController::pushWithoutTabBar(const std::shared_ptr<ViewController>& screen) {
    // A null screen is ignored. Without a navigation controller nothing is pushed, though the
    // screen is still marked to hide the tab bar.
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void ZPWMyAccountViewController::headerViewClick(Control&) {
    auto settings = std::make_shared<ZPWSettingViewController>();
    settings->setViewModel(std::make_shared<ZPWSettingViewModel>());
    pushWithoutTabBar(settings);
}

// There are two sections even without a view model; each then reports zero rows.
long ZPWMyAccountViewController::numberOfSectionsInTableView(TableView&) { return 2; }

long ZPWMyAccountViewController::numberOfRowsInSection(TableView&, long section) {
    if (!viewModel_) return 0;
    // Any section other than 0 reads the bottom array.
    const auto& rows = section == 0 ? viewModel_->accountArray() : viewModel_->bottomArray();
    return static_cast<long>(rows.size());
}

std::optional<double> ZPWMyAccountViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return kRowHeight;
}

std::optional<double> ZPWMyAccountViewController::heightForHeaderInSection(TableView&, long section) {
    // Section 0 sits directly under the header; section 1 gets a 16-point grey band above it.
    return section == 0 ? 0 : kSectionGap;
}

std::shared_ptr<View> ZPWMyAccountViewController::viewForHeaderInSection(TableView&, long) {
    // Each call makes a new band, as wide as the root view and 16 points high.
    auto band = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), kSectionGap));
    band->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    return band;
}

std::shared_ptr<TableViewCell> ZPWMyAccountViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                               const IndexPath& indexPath) {
    // A reused cell is cast to the account cell; a reused cell of another type yields null and is
    // replaced by a new one.
    auto cell =
        std::dynamic_pointer_cast<ZPWMyAccountCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<ZPWMyAccountCell>(TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    // Without a model, or for a row past the array's end, the cell is returned as it is, so a
    // reused cell may keep an earlier row's content.
    if (!viewModel_) return cell;
    const auto& rows = indexPath.section == 0 ? viewModel_->accountArray() : viewModel_->bottomArray();
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return cell;
    // Rows in sections other than 0 always get a rule. Section 0 asks the view model, which gives
    // the rule to every row but the last, so the single service row gets none.
    const bool showLine = indexPath.section == 0 ? viewModel_->checkSettionIsShowLine(indexPath) : true;
    cell->setCellData(*rows[indexPath.row], showLine);
    return cell;
}

void ZPWMyAccountViewController::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Rows are matched by fixed positions that follow the order assemblyAccountData adds them: 0/0
    // is the service phone, 1/0 is about and 1/1 is feedback.
    if (indexPath.section == 0 && indexPath.row == 0) {
        offerServiceCall();
    } else if (indexPath.section == 1 && indexPath.row == 0) {
        pushWithoutTabBar(std::make_shared<ZPWAboutUsViewController>());
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        auto feedback = std::make_shared<ZPWFeedBackViewController>();
        feedback->setViewModel(std::make_shared<ZPWFeedBackViewModel>());
        // Holds this screen until the feedback screen lets go of the callback (after its one call).
        feedback->setSuccessfulBlock([self = sharedSelf()](const std::string&) {
            ZPWLoading::ZPWToolTipInWindow(std::string(kFeedBackSent), self->view());
        });
        pushWithoutTabBar(feedback);
    }
}

void ZPWMyAccountViewController::offerServiceCall() {
    // Read again at each tap; a number without a digit counts as none.
    const std::string phone = ZPWUserInfoManagerShared::sharedInstance().stationPhone();
    const auto url = CommUtls::telURL(phone);
    // telURL gives nothing for a number without a digit, and then no alert appears.
    if (!url) return;
    // Only button index 1 opens the URL. The URL is copied into the callback, so the call uses the
    // number read when the alert was shown.
    AlertView::showWithTitle("服务电话", phone, "取消", {"呼叫"}, [url = *url](AlertView&, long buttonIndex) {
        if (buttonIndex == 1) platform::Application::shared().openURL(url);
    });
}
