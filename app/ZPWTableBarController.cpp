#include "app/ZPWTableBarController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"
#include "account/ZPWMyAccountViewController.h"
#include "account/ZPWMyAccountViewModel.h"
#include "app/ZPWRootViewController.h"
#include "marketing/ZPWAnnouncementViewController.h"
#include "marketing/ZPWAnnouncementViewModel.h"
#include "marketing/ZPWHomeViewController.h"
#include "marketing/ZPWHomeViewModel.h"
#include "platform/foundation/Application.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/controllers/Window.h"

#include <cstdlib>
#include <vector>

using namespace platform::ui;

namespace {

// A tab's screen, made with its plain initialiser and handed a new view model.
template <class Screen, class ViewModel>
std::shared_ptr<ViewController> makeTabScreen() {
    auto screen = std::make_shared<Screen>();
    screen->setViewModel(std::make_shared<ViewModel>());
    return screen;
}

struct TabScreen {
    std::size_t entry;  // the entry (title and images) of the tab's item
    std::shared_ptr<ViewController> (*make)();
};

// The tabs of type 0 in tab order: home with entry 0, announcements with entry 2, the account tab with entry 3
// (entry 1 gets no tab).
const std::vector<TabScreen>& marketingTabScreens() {
    static const std::vector<TabScreen> tabs = {
        {0, &makeTabScreen<ZPWHomeViewController, ZPWHomeViewModel>},
        {2, &makeTabScreen<ZPWAnnouncementViewController, ZPWAnnouncementViewModel>},
        {3, &makeTabScreen<ZPWMyAccountViewController, ZPWMyAccountViewModel>},
    };
    return tabs;
}

double systemVersionNumber() {
    return std::strtod(platform::Application::shared().systemVersion().c_str(), nullptr);
}

}  // namespace

ZPWTableBarController::ZPWTableBarController(std::int64_t eType)
    : eType_(eType), viewModel_(std::make_shared<ZPWTabBarViewModel>(eType)) {
    createTabBar();
}

void ZPWTableBarController::createTabBar() {
    if (eType_ == 0) createMarketingManagementTabBar();
}

void ZPWTableBarController::createMarketingManagementTabBar() {
    const auto entries = viewModel_ ? viewModel_->titlesForTableBarMarketingManagement()
                                    : std::vector<std::shared_ptr<ZPWTableBarUIModel>>{};
    const Color tint = CommUtls::colorWithHexString(kTintHex);

    std::vector<std::shared_ptr<TabBarItem>> items;
    if (systemVersionNumber() >= 7.0) {
        for (std::size_t i = 0; i < entries.size() && i < 4; ++i)
            items.push_back(std::make_shared<TabBarItem>(entries[i]->title(), entries[i]->normalImage(),
                                                         entries[i]->selectedImage()));
        auto bar = tabBar();
        auto background = std::make_shared<View>(bar->bounds());
        background->setBackgroundColor(Color::white());
        background->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        bar->insertSubview(background, 0);
        bar->setOpaque(true);
        bar->setTintColor(tint);
    }

    std::vector<std::shared_ptr<ViewController>> tabs;
    for (const auto& tab : marketingTabScreens()) {
        auto navigation = std::make_shared<NavigationController>(tab.make());
        if (tab.entry < items.size()) navigation->setTabBarItem(items[tab.entry]);
        navigation->setNavigationBarHidden(true);
        tabs.push_back(std::move(navigation));
    }

    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, Color::black()}, ControlStateNormal);
    setViewControllers(std::move(tabs));

    const Font font = Font::systemFont(kItemFontSize);
    TabBarItem::setAppearanceTitleTextAttributes({font, Color::fromRGB255(96, 96, 96)}, ControlStateNormal);
    const TextAttributes active{font, Color::fromRGB255(236, 97, 77)};
    TabBarItem::setAppearanceTitleTextAttributes(active, ControlStateHighlighted);
    TabBarItem::setAppearanceTitleTextAttributes(active, ControlStateSelected);
}

void ZPWTableBarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    NetStatusHelper::sharedInstance()->getNetStatus();
}

void ZPWTableBarController::viewTable() {
    auto root = std::make_shared<ZPWRootViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    auto window = isViewLoaded() ? view()->window() : nullptr;
    if (!window) window = Window::keyWindow();
    if (window) window->setRootViewController(navigation);
}
