#pragma once
// The system navigation bar: 44 points high, placed under the 20-point status strip, its background reaching up
// behind the strip. Shows the top controller's title (or title view), its left and right items, and a back
// button titled after the controller below (its back item's title, else its title, else "返回").

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class NavigationBar : public View {
    PLATFORM_CLASS(NavigationBar, View)
public:
    static constexpr double kHeight = 44;
    static constexpr double kStatusStripHeight = 20;

    NavigationBar();

    // Background colour of the bar (none: the platform's light translucent grey).
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    // Colour of the bar's buttons: the view's tint colour, by default the platform's blue.
    Color buttonTintColor() const;
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::optional<Color>& titleColor() const { return titleColor_; }
    void setTitleColor(std::optional<Color> color);

    // What the bar shows: the top item, and the back title (none: no back button).
    void showItem(std::shared_ptr<NavigationItem> item, std::optional<std::string> title,
                  std::optional<std::string> backTitle);
    const std::shared_ptr<NavigationItem>& topItem() const { return item_; }
    // Runs when the back button is tapped.
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    // The parts, for tests and drawing (nullptr while not shown).
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<Button> backButton() const { return backButton_; }
    std::shared_ptr<View> backgroundView() const { return background_; }
    std::shared_ptr<View> leftItemView() const { return leftView_.lock(); }
    std::shared_ptr<View> rightItemView() const { return rightView_.lock(); }

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void build();
    void rebuildItems();

    bool built_ = false;
    std::optional<Color> barTintColor_;
    std::optional<Color> titleColor_;
    bool translucent_ = true;
    std::shared_ptr<View> background_;
    std::shared_ptr<View> hairline_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::weak_ptr<View> leftView_;
    std::weak_ptr<View> rightView_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<NavigationItem> item_;
    std::optional<std::string> title_;
    std::optional<std::string> backTitle_;
    std::function<void()> backAction_;
};

}  // namespace platform::ui
