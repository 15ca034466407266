#pragma once
// Pull-to-refresh header of a scroll view: sits above the content; a user drag that pulls it fully into view
// and lets go starts refreshing (the header stays in view and the action runs) until endRefreshing().

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class ScrollView;

class RefreshHeader : public View {
    PLATFORM_CLASS(RefreshHeader, View)
public:
    enum class State { Idle, Pulling, Refreshing };
    static constexpr double kHeight = 54;

    explicit RefreshHeader(std::function<void()> refreshingAction = {});
    static std::shared_ptr<RefreshHeader> withAction(std::function<void()> refreshingAction);

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    // Starts refreshing in code: the header scrolls into view and the action runs.
    void beginRefreshing();
    // Back to idle; the header's room above the content goes away.
    void endRefreshing();
    void setRefreshingAction(std::function<void()> action) { action_ = std::move(action); }

    // The label's text for each state.
    void setTitle(std::string title, State state);
    std::string title(State state) const;
    std::shared_ptr<Label> stateLabel();

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    friend class ScrollView;
    std::shared_ptr<ScrollView> scrollView() const;
    void setState(State state);
    // From the scroll view.
    void scrollViewDidScroll(ScrollView& scrollView);
    void scrollViewDidEndDragging(ScrollView& scrollView);

    State state_ = State::Idle;
    std::function<void()> action_;
    std::map<State, std::string> titles_;
    std::shared_ptr<Label> label_;
};

}  // namespace platform::ui
