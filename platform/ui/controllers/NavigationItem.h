#pragma once
// What a navigation bar shows for one controller: title (or a title view), left and right items, the back
// item that the next controller's bar shows, and whether the back button is hidden.

#include "platform/foundation/Object.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

class NavigationItem : public platform::Object {
    PLATFORM_CLASS(NavigationItem, Object)
public:
    NavigationItem() = default;

    // None: the bar shows the controller's title.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); changed(); }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view) { titleView_ = std::move(view); changed(); }
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { left_ = std::move(item); changed(); }
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { right_ = std::move(item); changed(); }
    // The item the bar shows as back button when a controller is pushed above this one (its title is used).
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { back_ = std::move(item); changed(); }
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { hidesBackButton_ = hides; changed(); }

    // Called by the bar that shows the item whenever it changes.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    void changed() {
        if (onChange_) onChange_();
    }

private:
    std::optional<std::string> title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::function<void()> onChange_;
};

}  // namespace platform::ui
