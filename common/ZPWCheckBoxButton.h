#pragma once
// A small image check box with its text beside it: a 9 x 9 image at the left edge, centred vertically, and the
// title from 14 points on. The unchecked image is the normal state's, the checked image the selected state's.
// Every change (tap or setChecked) is reported to the delegate, which is held weakly.

#include "common/ZPWCheckBoxButtonDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

#include <memory>

class ZPWCheckBoxButton : public platform::ui::Button {
    PLATFORM_CLASS(ZPWCheckBoxButton, Button)
public:
    ZPWCheckBoxButton(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate, std::shared_ptr<platform::ui::Image> nImage,
                      std::shared_ptr<platform::ui::Image> sImage);
    static std::shared_ptr<ZPWCheckBoxButton> initWithDelegate(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate,
                                                               std::shared_ptr<platform::ui::Image> nImage,
                                                               std::shared_ptr<platform::ui::Image> sImage);

    // Setting the current value again does nothing; a change selects/deselects the box and tells the delegate.
    void setChecked(bool checked);
    // The tap: toggles the box and tells the delegate.
    void checkboxBtnChecked();

    platform::ui::Rect imageRectForContentRect(const platform::ui::Rect& contentRect) const override;
    platform::ui::Rect titleRectForContentRect(const platform::ui::Rect& contentRect) const override;

    std::shared_ptr<ZPWCheckBoxButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    bool checked() const { return checked_; }

    static constexpr double kImageSide = 9;
    static constexpr double kTitleLeft = 14;

private:
    void notifyDelegate();

    bool checked_ = false;
    std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate_;
};
