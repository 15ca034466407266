#pragma once
// A button that stacks its image above its title, both centred, and shows its own background colours: the
// highlighted colour while pressed (light grey when none is set) and the normal colour once released (white
// when none is set). The image shrinks, keeping its aspect ratio, to fit the room left by the title, the
// spacing and the padding, or to imageViewMaxSize where that is set.
//
// borderWidth and borderColor here are the button's own settings; layoutSubviews copies them onto the view's
// border (View::setBorderWidth / View::setBorderColor) when they are set.

#include "platform/ui/controls/Button.h"

#include <optional>

class ImageCenterButton : public platform::ui::Button {
    PLATFORM_CLASS(ImageCenterButton, Button)
public:
    ImageCenterButton();
    explicit ImageCenterButton(const platform::ui::Rect& frame);

    using Control::addAction;
    // Press and release colours: touch down -> pressed; touch up inside or outside and cancel -> touchUp.
    void addAction();
    void pressed(platform::ui::Control& sender);
    void touchUp(platform::ui::Control& sender);

    void layoutSubviews() override;

    bool imageIsRound() const { return imageIsRound_; }
    void setImageIsRound(bool round) { imageIsRound_ = round; }
    // 0 means the default, 8 (written back on layout).
    double padding() const { return padding_; }
    void setPadding(double padding) { padding_ = padding; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    // 0 means the default, 10 (written back on layout).
    double imageTextSpace() const { return imageTextSpace_; }
    void setImageTextSpace(double space) { imageTextSpace_ = space; }
    const std::optional<platform::ui::Color>& backgroundHighlightedColor() const { return backgroundHighlightedColor_; }
    void setBackgroundHighlightedColor(std::optional<platform::ui::Color> c) { backgroundHighlightedColor_ = c; }
    const std::optional<platform::ui::Color>& backgroundNormalColor() const { return backgroundNormalColor_; }
    void setBackgroundNormalColor(std::optional<platform::ui::Color> c) { backgroundNormalColor_ = c; }
    const std::optional<platform::ui::Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<platform::ui::Color> c) { borderColor_ = c; }
    // A dimension of 0 leaves that limit to the button's size.
    platform::ui::Size imageViewMaxSize() const { return imageViewMaxSize_; }
    void setImageViewMaxSize(platform::ui::Size size) { imageViewMaxSize_ = size; }

    static constexpr double kDefaultPadding = 8;
    static constexpr double kDefaultImageTextSpace = 10;
    // The title height used while the title label has none yet.
    static constexpr double kDefaultTitleHeight = 14;

private:
    bool imageIsRound_ = false;
    double padding_ = 0;
    double borderWidth_ = 0;
    double imageTextSpace_ = 0;
    std::optional<platform::ui::Color> backgroundHighlightedColor_;
    std::optional<platform::ui::Color> backgroundNormalColor_;
    std::optional<platform::ui::Color> borderColor_;
    platform::ui::Size imageViewMaxSize_{0, 0};
};
