#pragma once
// A control with a title, an image and a background image per state. Missing per-state values fall back to
// the normal state's. Content (image left of title) is centred within the content rectangle by default;
// subclasses place image and title by overriding imageRectForContentRect / titleRectForContentRect.

#include "platform/ui/controls/Control.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
    PLATFORM_CLASS(Button, Control)
public:
    Button();
    explicit Button(const Rect& frame);
    explicit Button(ButtonType type);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, unsigned state = ControlStateNormal);
    void setTitleColor(std::optional<Color> color, unsigned state = ControlStateNormal);
    void setTitleShadowColor(std::optional<Color> color, unsigned state = ControlStateNormal);
    void setImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);

    // The value for `state`, falling back to the normal state's.
    std::optional<std::string> titleForState(unsigned state) const;
    std::optional<Color> titleColorForState(unsigned state) const;
    std::optional<Color> titleShadowColorForState(unsigned state) const;
    std::shared_ptr<Image> imageForState(unsigned state) const;
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;

    // Values for the current state.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view that show the title and image (created on first use).
    std::shared_ptr<Label> titleLabel() const;
    std::shared_ptr<ImageView> imageView() const;

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);

    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouchWhenHighlighted_ = shows; }

    // Geometry of the parts, in the button's bounds coordinates.
    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    // Sizes the button to its content. While it keeps that size, a title alone without insets of its own sits
    // between the platform's padding whatever its vertical alignment; a button given its size directly places a
    // top or bottom aligned title at that edge.
    void sizeToFit() override;
    Size intrinsicContentSize() const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

protected:
    void stateDidChange() override;

private:
    template <class T>
    using PerState = std::map<unsigned, T>;
    template <class T>
    static const T* lookup(const PerState<T>& values, unsigned state);
    void updateContent();
    // Sizes of the current image and title without limits.
    Size imageContentSize() const;
    Size titleContentSize() const;

    ButtonType type_ = ButtonType::Custom;
    PerState<std::string> titles_;
    PerState<Color> titleColors_;
    PerState<Color> titleShadowColors_;
    PerState<std::shared_ptr<Image>> images_;
    PerState<std::shared_ptr<Image>> backgroundImages_;
    mutable std::shared_ptr<Label> titleLabel_;
    mutable std::shared_ptr<ImageView> imageView_;
    // The size sizeToFit last gave the button.
    std::optional<Size> fittedSize_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
};

}  // namespace platform::ui
