// The main tab bar: entries per type, the items and the item appearance in the order they are written, and the
// bar's look.

#include "TestHost.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWMyAccountViewController.h"
#include "app/ZPWRootViewController.h"
#include "marketing/ZPWAnnouncementViewController.h"
#include "marketing/ZPWHomeViewController.h"
#include "app/ZPWTabBarViewModel.h"
#include "app/ZPWTableBarController.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Application.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/text/Font.h"

#include <gtest/gtest.h>

using namespace platform::ui;
using platform::testing::Driver;

namespace {

class TabBarTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;
};

const Color kRed = CommUtls::colorWithHexString("#ee5f50");

}  // namespace

TEST_F(TabBarTest, EntriesOfEachTypeInOrderWithTheirImages) {
    struct Case {
        std::int64_t type;
        std::vector<std::vector<std::string>> entries;  // title, normal image, selected image
    };
    const Case cases[] = {
        {0,
         {{"首页", "tab_1_normal", "tab_1_selected"},
          {"活动报名者", "iconfont-qizi", "iconfont-qizi-1"},
          {"公告", "tab_3_normal", "tab_3_selected"},
          {"我的", "tab_4_normal", "tab_4_selected"}}},
        {1,
         {{"首页", "tab_1_normal", "tab_1_selected"},
          {"公告", "tab_3_normal", "tab_3_selected"},
          {"我的", "tab_4_normal", "tab_4_selected"}}},
        {2, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        platform::EnvironmentScope fresh;  // the appearance of the types before is gone
        ZPWTabBarViewModel viewModel(c.type);
        const auto entries = viewModel.titlesForTableBarMarketingManagement();
        ASSERT_EQ(entries.size(), c.entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->title(), c.entries[i][0]);
            ASSERT_TRUE(entries[i]->normalImage() && entries[i]->selectedImage());
            EXPECT_EQ(entries[i]->normalImage()->name(), c.entries[i][1]);
            EXPECT_EQ(entries[i]->selectedImage()->name(), c.entries[i][2]);
        }
        // The view model's part of the appearance, written only for the types with entries.
        const auto normal = TabBarItem::appearanceTitleTextAttributes(ControlStateNormal);
        const auto selected = TabBarItem::appearanceTitleTextAttributes(ControlStateSelected);
        if (c.entries.empty()) {
            EXPECT_FALSE(normal);
            EXPECT_FALSE(selected);
        } else {
            ASSERT_TRUE(normal && selected);
            EXPECT_EQ(normal->foregroundColor, Color::white());
            EXPECT_EQ(selected->foregroundColor, kRed);
        }
    }
}

TEST_F(TabBarTest, TypeZeroSetsTheFinalItemAppearanceAndTheBarLook) {
    auto controller = ZPWTableBarController::initTabBarType(0);
    EXPECT_EQ(controller->eType(), 0);
    EXPECT_EQ(controller->viewModel()->eType(), 0);

    const Font font = Font::systemFont(12);
    const auto normal = TabBarItem::appearanceTitleTextAttributes(ControlStateNormal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->font, font);
    EXPECT_EQ(normal->foregroundColor, Color::fromRGB255(96, 96, 96));
    for (unsigned state : {unsigned(ControlStateHighlighted), unsigned(ControlStateSelected)}) {
        const auto attributes = TabBarItem::appearanceTitleTextAttributes(state);
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->font, font);
        EXPECT_EQ(attributes->foregroundColor, Color::fromRGB255(236, 97, 77));
    }
    // An item's title colour in each state, as the bar draws it.
    TabBarItem item("首页", nullptr, nullptr);
    EXPECT_EQ(item.titleColor(ControlStateNormal, kRed), Color::fromRGB255(96, 96, 96));
    EXPECT_EQ(item.titleColor(ControlStateSelected, kRed), Color::fromRGB255(236, 97, 77));
    EXPECT_EQ(item.titleFont(ControlStateSelected), font);

    auto bar = controller->tabBar();
    ASSERT_FALSE(bar->subviews().empty());
    const auto& background = bar->subviews().front();
    EXPECT_EQ(background->className(), "View");
    EXPECT_EQ(background->backgroundColor(), Color::white());
    EXPECT_TRUE(bar->isOpaque());
    EXPECT_EQ(bar->tintColor(), kRed);
    EXPECT_EQ(bar->selectedTintColor(), kRed);
}

TEST_F(TabBarTest, TypeZeroHasHomeAnnouncementsAndAccountTabsWithTheirItemsAndHomeSelected) {
    struct Tab {
        std::string screen, title, image, selectedImage;
    };
    const Tab expected[] = {{"ZPWHomeViewController", "首页", "tab_1_normal", "tab_1_selected"},
                            {"ZPWAnnouncementViewController", "公告", "tab_3_normal", "tab_3_selected"},
                            {"ZPWMyAccountViewController", "我的", "tab_4_normal", "tab_4_selected"}};
    auto controller = ZPWTableBarController::initTabBarType(0);
    const auto& tabs = controller->viewControllers();
    ASSERT_EQ(tabs.size(), 3u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        auto navigation = std::dynamic_pointer_cast<NavigationController>(tabs[i]);
        ASSERT_TRUE(navigation);
        EXPECT_TRUE(navigation->isNavigationBarHidden());
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(navigation->viewControllers().front()->className(), expected[i].screen);
        const auto item = navigation->tabBarItem();
        EXPECT_EQ(item->title(), expected[i].title);
        ASSERT_TRUE(item->image() && item->selectedImage());
        EXPECT_EQ(item->image()->name(), expected[i].image);
        EXPECT_EQ(item->selectedImage()->name(), expected[i].selectedImage);
        // Unselected tabs in grey, the selected one in red, both in the 12-point system font.
        EXPECT_EQ(item->titleColor(ControlStateNormal, kRed), Color::fromRGB255(96, 96, 96));
        EXPECT_EQ(item->titleColor(ControlStateSelected, kRed), Color::fromRGB255(236, 97, 77));
        EXPECT_EQ(item->titleFont(ControlStateNormal), Font::systemFont(12));
    }
    EXPECT_EQ(controller->selectedIndex(), 0u);
    // Each screen has its own new view model.
    auto screenOf = [&](std::size_t i) {
        return std::dynamic_pointer_cast<NavigationController>(tabs[i])->viewControllers().front();
    };
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWHomeViewController>(screenOf(0))->viewModel());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWAnnouncementViewController>(screenOf(1))->viewModel());
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWMyAccountViewController>(screenOf(2))->viewModel());
}

TEST_F(TabBarTest, OtherTypesHaveNoTabsAndOldSystemsGetNoItemLook) {
    for (std::int64_t type : {1, 2, -3}) {
        platform::EnvironmentScope fresh;  // the appearance of the types before is gone
        auto controller = ZPWTableBarController::initTabBarType(type);
        EXPECT_TRUE(controller->viewControllers().empty());
        EXPECT_FALSE(TabBarItem::appearanceTitleTextAttributes(ControlStateSelected));
        EXPECT_TRUE(controller->tabBar()->subviews().empty());  // no background view
    }
    platform::Application::shared().setSystemVersion("6.1");
    auto old = ZPWTableBarController::initTabBarType(0);
    EXPECT_FALSE(old->tabBar()->tintColor());
    // The three tabs, without items of the entries and without the white background view.
    ASSERT_EQ(old->viewControllers().size(), 3u);
    for (const auto& tab : old->viewControllers()) EXPECT_FALSE(tab->tabBarItem()->image());
    for (const auto& subview : old->tabBar()->subviews()) EXPECT_NE(subview->className(), "View");
    // The appearance is still written.
    EXPECT_EQ(TabBarItem::appearanceTitleTextAttributes(ControlStateSelected)->foregroundColor,
              Color::fromRGB255(236, 97, 77));
}

TEST_F(TabBarTest, ViewIsWhiteAndViewTableInstallsARootScreenWithoutViewModel) {
    Driver driver;
    std::shared_ptr<ZPWTableBarController> controller;
    driver.launch([&] {
        return std::make_shared<apptest::HostDelegate>([&] {
            controller = ZPWTableBarController::initTabBarType(0);
            return controller;
        });
    });
    EXPECT_EQ(controller->view()->backgroundColor(), Color::white());
    // The white background view fills the bar once it is laid out.
    driver.keyWindow()->layoutIfNeeded();
    EXPECT_EQ(controller->tabBar()->subviews().front()->frame(), controller->tabBar()->bounds());

    controller->viewTable();
    driver.runPending();
    auto navigation = std::dynamic_pointer_cast<NavigationController>(driver.keyWindow()->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    auto root = std::dynamic_pointer_cast<ZPWRootViewController>(navigation->viewControllers().front());
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->viewModel());
}
