#pragma once
// "正在发布": what the merchant's box publishes now. On opening it asks once for the box; a publishing box becomes
// one scrolling page (company strip, foldable ad text, pictures with captions, the details row, a display-only
// sign-up preview) while its background music loops; the right bar button mutes and unmutes it. An empty box says
// so and closes itself after 2 seconds.

#include "common/ZPWBaseViewController.h"
#include "marketing/ZPWBoxInfoViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/textinput/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZPWBoxInfoViewController : public ZPWBaseViewController, public platform::ui::TextFieldDelegate {
    PLATFORM_CLASS(ZPWBoxInfoViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "正在发布";
    static constexpr const char* kLoadingTitle = "正在获取信息";
    static constexpr const char* kEmptyBoxTip = "暂时未有发布的广告";
    static constexpr const char* kShowAll = "全文";
    static constexpr const char* kFold = "收起";
    static constexpr const char* kDetailsTitle = "更多详情";
    static constexpr double kEmptyBoxCloseDelay = 2.0;
    static constexpr std::int64_t kFoldLabelTag = 100;

    ZPWBoxInfoViewController() = default;
    ~ZPWBoxInfoViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

    // Bar style 3 with the title; the right button shows the sound state ("boxInfo_sound" / "boxInfo_nosound").
    void configNavigationBar();
    // Shows the overlay and asks for the box with the login token.
    void loadBoxInfo();
    void createScrollView();
    void createCompanyInfoView();
    void createAdvInfo();
    void createAdvImages();
    void createActivityApply();
    // Folds or unfolds the ad text; everything below moves with it.
    void showAllBtnClick(platform::ui::Button& sender);
    // Opens the details page in the web-view screen.
    void goToUrl_h5();
    // Makes the player (once, when the box has a usable music address) and plays; the music loops.
    void playMusic();
    void playbackFinished(const platform::Notification& notification);
    // Mute or unmute.
    void rightButtonClick() override;
    // Ends every notification registration of this screen.
    void removeNotification();

    // Whether the music address can make a player: an http or https address with something after the scheme.
    static bool isUsableMusicUrl(const std::optional<std::string>& url);

    const std::shared_ptr<ZPWBoxInfoViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ZPWBoxInfoViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<platform::media::AudioPlayer>& player() const { return player_; }
    void setPlayer(std::shared_ptr<platform::media::AudioPlayer> player) { player_ = std::move(player); }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    void setScrollView(std::shared_ptr<platform::ui::ScrollView> v) { scrollView_ = std::move(v); }
    const std::shared_ptr<platform::ui::View>& companyView() const { return companyView_; }
    void setCompanyView(std::shared_ptr<platform::ui::View> v) { companyView_ = std::move(v); }
    const std::shared_ptr<platform::ui::View>& lineView() const { return lineView_; }
    void setLineView(std::shared_ptr<platform::ui::View> v) { lineView_ = std::move(v); }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::ui::View> v) { contentView_ = std::move(v); }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
    void setDetailLabel(std::shared_ptr<platform::ui::Label> v) { detailLabel_ = std::move(v); }
    const std::shared_ptr<platform::ui::View>& preView() const { return preView_; }
    void setPreView(std::shared_ptr<platform::ui::View> v) { preView_ = std::move(v); }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    void setContentLabel(std::shared_ptr<platform::ui::Label> v) { contentLabel_ = std::move(v); }
    const std::shared_ptr<platform::ui::TextField>& nameField() const { return nameField_; }
    void setNameField(std::shared_ptr<platform::ui::TextField> v) { nameField_ = std::move(v); }
    const std::shared_ptr<platform::ui::TextField>& phoneField() const { return phoneField_; }
    void setPhoneField(std::shared_ptr<platform::ui::TextField> v) { phoneField_ = std::move(v); }

    // The parts of the page that tests and the tour look at.
    const std::shared_ptr<platform::ui::ImageView>& companyImageView() const { return companyImageView_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& adImageViews() const { return adImageViews_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& captionLabels() const { return captionLabels_; }
    const std::shared_ptr<platform::ui::Button>& foldButton() const { return foldButton_; }
    const std::shared_ptr<platform::ui::View>& detailsRow() const { return detailsRow_; }
    const std::shared_ptr<platform::ui::View>& signUpPanel() const { return signUpPanel_; }

private:
    std::shared_ptr<ZPWBoxInfoViewController> sharedSelf();
    void boxInfoArrived();
    void boxInfoFailed(const std::optional<platform::Error>& failure);
    void createDetailsRow();
    // The ad text block's heights for the folded and the whole text.
    double lineHeight() const;
    double measuredTextHeight() const;
    void setTextBlockHeights(double labelHeight, double blockHeight);
    // A picture's height at the page's width from an image's proportions.
    static double pictureHeight(const std::shared_ptr<platform::ui::Image>& image);

    std::shared_ptr<ZPWBoxInfoViewModel> viewModel_;
    std::shared_ptr<platform::media::AudioPlayer> player_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> companyView_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::View> preView_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::TextField> nameField_;
    std::shared_ptr<platform::ui::TextField> phoneField_;

    std::shared_ptr<platform::ui::ImageView> companyImageView_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> adImageViews_;
    std::vector<std::shared_ptr<platform::ui::Label>> captionLabels_;
    std::shared_ptr<platform::ui::Button> foldButton_;
    std::shared_ptr<platform::ui::View> detailsRow_;
    std::shared_ptr<platform::ui::View> signUpPanel_;
    std::vector<platform::ObserverToken> observers_;
    bool pageBuilt_ = false;
};
