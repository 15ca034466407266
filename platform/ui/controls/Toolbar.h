#pragma once
// A bar of items (44 points high by default): buttons for titled and image items, custom views, fixed spaces
// and flexible spaces that share the width left over. Items are laid out from the left edge.

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class Toolbar : public View {
    PLATFORM_CLASS(Toolbar, View)
public:
    static constexpr double kHeight = 44;
    static constexpr double kEdgeMargin = 12;
    static constexpr double kSpacing = 8;

    Toolbar();
    explicit Toolbar(const Rect& frame);

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    Size sizeThatFits(Size size) const override;

private:
    void rebuild();

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;  // parallel to items_ (nullptr for spaces)
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
    bool stale_ = true;
};

}  // namespace platform::ui
