#pragma once
// The bar of tabs at the bottom of a tab-bar controller: 49 points high, one button per item, side by side.
// Each button shows its item's image (the selected image while selected) in the image's own colours, and its
// title in the item's title attributes for the button's state.

#include "platform/ui/controls/Control.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class TabBar : public View {
    PLATFORM_CLASS(TabBar, View)
public:
    static constexpr double kHeight = 49;

    TabBar();

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::shared_ptr<TabBarItem> selectedItem() const { return selected_; }
    void setSelectedItem(std::shared_ptr<TabBarItem> item);

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // Colour of a selected title that has no attributes of its own: the tint colour, by default the platform's
    // blue.
    Color selectedTintColor() const;

    // The buttons that show the items, in item order.
    std::vector<std::shared_ptr<Control>> itemButtons() const;
    // Runs when a button is tapped, with the item's index.
    void setSelectHandler(std::function<void(std::size_t)> handler) { onSelect_ = std::move(handler); }

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void rebuildButtons();
    void tapped(std::size_t index);

    std::vector<std::shared_ptr<TabBarItem>> items_;
    // The hairline along the top edge: a subview kept in front, so background views inserted below stay under it.
    std::shared_ptr<View> hairline_;
    std::vector<std::weak_ptr<Control>> buttons_;
    std::shared_ptr<TabBarItem> selected_;
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
    bool buttonsStale_ = true;
    std::function<void(std::size_t)> onSelect_;
};

}  // namespace platform::ui
