#pragma once
// The read-only promotion screen "促销活动": the promotion's text in a white panel, its picture from the image host,
// and "共计礼品发放%@份" with the number of gifts handed out. Each section shows only when its text is set and not
// empty; a section whose neighbour above is absent moves up into its place.
// Nothing in the app opens this screen; it is kept as the app was designed.

#include <memory>
#include <optional>
#include <string>

#include "common/ZPWBaseViewController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

class ZPWCouponViewController : public ZPWBaseViewController {
    PLATFORM_CLASS(ZPWCouponViewController, ZPWBaseViewController)
public:
    static constexpr const char* kTitle = "促销活动";

    ZPWCouponViewController() = default;
    ~ZPWCouponViewController() override;

    // Set by the creator before the view loads.
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> text) { content_ = std::move(text); }
    const std::optional<std::string>& imageUrl() const { return imageUrl_; }
    void setImageUrl(std::optional<std::string> path) { imageUrl_ = std::move(path); }
    const std::optional<std::string>& couponNum() const { return couponNum_; }
    void setCouponNum(std::optional<std::string> number) { couponNum_ = std::move(number); }

    void viewDidLoad() override;
    void createUI();

    // The views of the sections that were built (none for a section left out).
    const std::shared_ptr<platform::ui::View>& textPanel() const { return textPanel_; }
    const std::shared_ptr<platform::ui::View>& picturePanel() const { return picturePanel_; }
    const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<platform::ui::Label>& countLabel() const { return countLabel_; }

private:
    std::optional<std::string> content_;
    std::optional<std::string> imageUrl_;
    std::optional<std::string> couponNum_;
    std::shared_ptr<platform::ui::View> textPanel_;
    std::shared_ptr<platform::ui::View> picturePanel_;
    std::shared_ptr<platform::ui::ImageView> pictureView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
};
