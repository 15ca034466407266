#pragma once
// An item of a navigation bar or a tool bar: a title or an image with an action, a custom view, or a flexible
// or fixed space. The bar that shows the item makes a button for it; the item itself is not a view.

#include "platform/foundation/Object.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class Button;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem : public platform::Object {
    PLATFORM_CLASS(BarButtonItem, Object)
public:
    enum class Kind { Title, Image, CustomView, FlexibleSpace, FixedSpace };
    using Action = std::function<void(BarButtonItem&)>;

    BarButtonItem(std::string title, BarButtonItemStyle style, Action action = {});
    BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    Kind kind() const { return kind_; }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    // Width of a fixed space or of the item's button (0: as wide as its content).
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }
    void setAction(Action action) { action_ = std::move(action); }

    // Runs the action when the item is enabled (what a tap on its button does).
    void perform();

    // The view that shows the item in its bar now (the custom view, or the button the bar made); nullptr
    // while no bar shows it.
    std::shared_ptr<View> view() const;
    // Used by bars: makes the view that shows this item (a button for titles and images, the custom view,
    // nullptr for spaces) in `tint`, and remembers it.
    std::shared_ptr<View> makeView(const Color& tint);

private:
    BarButtonItem() = default;

    Kind kind_ = Kind::Title;
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    double width_ = 0;
    std::shared_ptr<View> customView_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    Action action_;
    std::weak_ptr<View> shownView_;
};

}  // namespace platform::ui
