#pragma once
// The home tab "首页": a banner under the bar and a panel of three entries: "正在发布" (the published box) as a
// square on the left, "传播统计" (spread statistics) and "报名统计" (sign-ups) stacked on the right. Each tap pushes
// a new screen with a new view model, the tab bar hidden. It sends no request of its own.

#include <memory>
#include <string>

#include "common/ImageCenterButton.h"
#include "common/NavigationBarController.h"
#include "marketing/ZPWHomeViewModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

class ZPWHomeViewController : public NavigationBarController {
    PLATFORM_CLASS(ZPWHomeViewController, NavigationBarController)

public:
    static constexpr const char* kTitle = "首页";
    static constexpr const char* kPublishTitle = "正在发布";
    static constexpr const char* kDisseminateTitle = "     传播统计";
    static constexpr const char* kEnrollTitle = "     报名统计";

    ~ZPWHomeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Bar style 0 with `title`.
    void configNavigationBar(const std::string& title);

    // Entry taps: each pushes a new screen with a new view model.
    void publishBtnClick(platform::ui::Control& sender);
    void disseminateBtnClick(platform::ui::Control& sender);
    void enrollBtnClick(platform::ui::Control& sender);

    // Builders. createUI (both flags ignored) fills the grid table and adds a second banner; nothing calls it.
    void createUI(bool flag, bool isClick);
    void createsHeadView();
    void creatHomeView();
    static std::shared_ptr<platform::ui::Button> createHeadBaceButton(const std::string& title);
    static std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    static void addLines(const platform::ui::Rect& rect, const std::shared_ptr<platform::ui::View>& view);

    // Banner height: (148 - 2 x padding) points of a 568-point-high screen, scaled to the main screen.
    double bannerHeight() const;

    const std::shared_ptr<ZPWHomeViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWHomeViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    double padding() const { return padding_; }
    const std::shared_ptr<platform::ui::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& succesLabel() const { return succesLabel_; }
    const std::shared_ptr<platform::ui::Button>& sClickButton() const { return sClickButton_; }

private:
    // Pushes `screen` on this tab's stack, animated, with the tab bar hidden.
    void pushEntryScreen(const std::shared_ptr<platform::ui::ViewController>& screen);

    std::shared_ptr<ZPWHomeViewModel> viewModel_;
    double padding_ = 0;
    // Declared views that no builder creates.
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> succesLabel_;
    std::shared_ptr<platform::ui::Button> sClickButton_;
};
