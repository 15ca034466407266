#pragma once
// The custom navigation bar every screen shows at its top: a brand-coloured background image view, a centred
// title between two 60-point button areas (back at the left, an optional action at the right) and two labels
// above the buttons that never get text. Button taps go to a weakly held delegate.

#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <memory>

// What the bar tells its delegate. Both calls are optional: the bar sends a call only when the delegate answers
// that it implements it.
class NavigatonBarViewDelegate {
public:
    virtual ~NavigatonBarViewDelegate() = default;

    virtual bool respondsToLeftButtonClick() const { return false; }
    virtual bool respondsToRightButtonClick() const { return false; }

    virtual void leftButtonClick() {}
    virtual void rightButtonClick() {}
};

class NavigatonBarView : public platform::ui::View {
    PLATFORM_CLASS(NavigatonBarView, View)
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    // Builds a bar whose buttons use the given images (any may be none) and whose title and labels use
    // `fontColor`. The bar is placed by constraints on its subviews; its owner positions the bar itself.
    static std::shared_ptr<NavigatonBarView> initLeftButtonPicNormal(ImagePtr leftButtonPicNormal,
                                                                     ImagePtr leftButtonPicHighlight,
                                                                     ImagePtr rightButtonPicNormal,
                                                                     ImagePtr rightButtonPicHighlight,
                                                                     const platform::ui::Color& fontColor);

    // Use initLeftButtonPicNormal; public for std::make_shared.
    NavigatonBarView(ImagePtr leftButtonPicNormal, ImagePtr leftButtonPicHighlight, ImagePtr rightButtonPicNormal,
                     ImagePtr rightButtonPicHighlight, const platform::ui::Color& fontColor);

    // Button actions: forward to the delegate when it implements the call.
    void navigationLeftButtonClick();
    void navigationRightButtonClick();

    // 0: no buttons; 1: back button; 2: right button; 3: both. Other values change nothing.
    void setNavagationBarStyle(int style);
    int navagationBarStyle() const { return navagationBarStyle_; }

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<platform::ui::ImageView>& backGroundImgeView() const { return backGroundImgeView_; }
    const std::shared_ptr<platform::ui::Label>& rightLabel() const { return rightLabel_; }
    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }

    std::shared_ptr<NavigatonBarViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigatonBarViewDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void setUp();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> leftButton_;
    std::shared_ptr<platform::ui::Button> rightButton_;
    std::shared_ptr<platform::ui::ImageView> backGroundImgeView_;
    std::shared_ptr<platform::ui::Label> rightLabel_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
    ImagePtr leftButtonImageNormarl;
    ImagePtr leftButtonImageHighlight;
    ImagePtr rightButtonImageNormarl;
    ImagePtr rightButtonImageHighlight;
    int navagationBarStyle_ = 0;
    std::weak_ptr<NavigatonBarViewDelegate> delegate_;
};
