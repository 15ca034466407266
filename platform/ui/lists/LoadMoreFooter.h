#pragma once
// Load-more footer of a scroll view: sits right after the content (the scroll view makes room for it while it
// is not hidden). It starts loading only when the user drags the content up past its end (onto the footer), at
// most once per drag: never because the content was reloaded, resized or is shorter than the view. Loading lasts
// until endRefreshing(); endRefreshingWithNoMoreData() stops it for good until resetNoMoreData().

#include "platform/ui/lists/RefreshControl.h"

#include <cstdint>

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {

class ScrollView;

class LoadMoreFooter : public RefreshControl {
    PLATFORM_CLASS(LoadMoreFooter, RefreshControl)
public:
    enum class State { Idle, Refreshing, NoMoreData };
    static constexpr double kHeight = 44;

    explicit LoadMoreFooter(std::function<void()> refreshingAction = {});
    static std::shared_ptr<LoadMoreFooter> withAction(std::function<void()> refreshingAction);

    State state() const { return static_cast<State>(stateValue()); }
    bool isRefreshing() const { return state() == State::Refreshing; }
    // Starts loading in code (the app's own choice; the footer never does it by itself).
    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    void setTitle(std::string title, State state) { setTitleForState(std::move(title), static_cast<int>(state)); }
    std::string title(State state) const { return titleForState(static_cast<int>(state)); }

    void didMoveToSuperview() override;

private:
    void setState(State state) { setStateValue(static_cast<int>(state)); }
    // From the scroll view: its room after the content while shown, and every offset change.
    double heightInScrollView() const override { return kHeight; }
    bool takesRoomInScrollView() const override { return !isHidden(); }
    void scrollViewDidScroll(ScrollView& scrollView) override;

    double lastOffsetY_ = 0;
    std::uint64_t loadedInDrag_ = 0;  // the drag that last started a load: one load per drag
    bool haveLastOffset_ = false;
};

}  // namespace platform::ui
