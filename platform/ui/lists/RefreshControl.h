#pragma once
// What the pull-to-refresh header and the load-more footer share: a centred state label whose text follows the
// control's state, the titles per state, and the refreshing action. Each subclass keeps its own states and
// decides from the scroll view's movement when to refresh.

#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class ScrollView;

class RefreshControl : public View {
    PLATFORM_CLASS(RefreshControl, View)
public:
    void setRefreshingAction(std::function<void()> action) { action_ = std::move(action); }
    std::shared_ptr<Label> stateLabel();

    void layoutSubviews() override;
    void didMoveToSuperview() override;

protected:
    // States are the subclass's own enumeration, kept here as their integer values; a control starts in state 0.
    RefreshControl(const Rect& frame, std::function<void()> refreshingAction, std::map<int, std::string> titles);

    int stateValue() const { return state_; }
    // Changes the state and shows its title.
    void setStateValue(int state);
    void setTitleForState(std::string title, int state);
    std::string titleForState(int state) const;
    // Runs the refreshing action (a copy, so the action may replace itself), keeping the control alive meanwhile.
    void runRefreshingAction();

    // What the scroll view asks of the accessory it holds (a header above the content or a footer after it).
    friend class ScrollView;
    // Its height, and whether the scroll view makes room for it beyond the content inset now.
    virtual double heightInScrollView() const = 0;
    virtual bool takesRoomInScrollView() const = 0;
    // After every offset change, and when the user's drag ends.
    virtual void scrollViewDidScroll(ScrollView& scrollView) = 0;
    virtual void scrollViewDidEndDragging(ScrollView&) {}

private:
    int state_ = 0;
    std::function<void()> action_;
    std::map<int, std::string> titles_;
    std::shared_ptr<Label> label_;
};

}  // namespace platform::ui
