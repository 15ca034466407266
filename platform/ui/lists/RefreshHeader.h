#pragma once
// Pull-to-refresh header of a scroll view: sits above the content; a user drag that pulls it fully into view
// and lets go starts refreshing (the header stays in view and the action runs) until endRefreshing().

#include "platform/ui/lists/RefreshControl.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {

class ScrollView;

class RefreshHeader : public RefreshControl {
    PLATFORM_CLASS(RefreshHeader, RefreshControl)
public:
    enum class State { Idle, Pulling, Refreshing };
    static constexpr double kHeight = 54;

    explicit RefreshHeader(std::function<void()> refreshingAction = {});
    static std::shared_ptr<RefreshHeader> withAction(std::function<void()> refreshingAction);

    State state() const { return static_cast<State>(stateValue()); }
    bool isRefreshing() const { return state() == State::Refreshing; }
    // Starts refreshing in code: the header scrolls into view and the action runs.
    void beginRefreshing();
    // Back to idle; the header's room above the content goes away.
    void endRefreshing();

    // The label's text for each state.
    void setTitle(std::string title, State state) { setTitleForState(std::move(title), static_cast<int>(state)); }
    std::string title(State state) const { return titleForState(static_cast<int>(state)); }

private:
    std::shared_ptr<ScrollView> scrollView() const;
    void setState(State state);
    // From the scroll view: its room above the content while refreshing, and the user's pull.
    double heightInScrollView() const override { return kHeight; }
    bool takesRoomInScrollView() const override { return isRefreshing(); }
    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView) override;
};

}  // namespace platform::ui
