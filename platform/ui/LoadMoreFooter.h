#pragma once
// Load-more footer of a scroll view: sits right after the content (the scroll view makes room for it while it
// is not hidden). It starts loading only when the user drags the content up past its end (onto the footer):
// never because the content was reloaded, resized or is shorter than the view. Loading lasts until
// endRefreshing(); endRefreshingWithNoMoreData() stops it for good until resetNoMoreData().

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class ScrollView;

class LoadMoreFooter : public View {
    PLATFORM_CLASS(LoadMoreFooter, View)
public:
    enum class State { Idle, Refreshing, NoMoreData };
    static constexpr double kHeight = 44;

    explicit LoadMoreFooter(std::function<void()> refreshingAction = {});
    static std::shared_ptr<LoadMoreFooter> withAction(std::function<void()> refreshingAction);

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    // Starts loading in code (the app's own choice; the footer never does it by itself).
    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();
    void setRefreshingAction(std::function<void()> action) { action_ = std::move(action); }

    void setTitle(std::string title, State state);
    std::string title(State state) const;
    std::shared_ptr<Label> stateLabel();

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    friend class ScrollView;
    void setState(State state);
    // From the scroll view, after every offset change.
    void scrollViewDidScroll(ScrollView& scrollView);

    State state_ = State::Idle;
    std::function<void()> action_;
    std::map<State, std::string> titles_;
    std::shared_ptr<Label> label_;
    double lastOffsetY_ = 0;
    bool haveLastOffset_ = false;
};

}  // namespace platform::ui
