#pragma once
// The main tab bar after sign-in: one tab per screen (home, announcements, account), each inside a navigation
// controller with a hidden bar, with the items and the item appearance of the tab-bar type's entries.

#include "app/ZPWTabBarViewModel.h"
#include "platform/ui/controllers/TabBarController.h"

#include <cstdint>
#include <memory>

class ZPWTableBarController : public platform::ui::TabBarController {
    PLATFORM_CLASS(ZPWTableBarController, TabBarController)
public:
    // Item title colours (the global tab-item appearance) and the bar's tint.
    static constexpr const char* kTintHex = "#ee5f50";
    static constexpr double kItemFontSize = 12;

    // initTabBarType: stores the type, creates the view model with it and builds the tabs (createTabBar).
    explicit ZPWTableBarController(std::int64_t eType);
    static std::shared_ptr<ZPWTableBarController> initTabBarType(std::int64_t eType) {
        return std::make_shared<ZPWTableBarController>(eType);
    }

    // Type 0 builds the marketing tabs; any other type leaves the controller without tabs.
    void createTabBar();
    void createMarketingManagementTabBar();
    // White background; refreshes the network status.
    void viewDidLoad() override;
    // Makes a new root screen without a view model, in a new navigation controller with a hidden bar, the
    // window's root. Nothing calls it.
    void viewTable();

    std::int64_t eType() const { return eType_; }
    void setEType(std::int64_t type) { eType_ = type; }
    const std::shared_ptr<ZPWTabBarViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWTabBarViewModel> viewModel) { viewModel_ = std::move(viewModel); }

private:
    std::int64_t eType_ = 0;
    std::shared_ptr<ZPWTabBarViewModel> viewModel_;
};
