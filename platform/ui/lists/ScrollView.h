#pragma once
// A view whose bounds origin is the content offset: content of contentSize scrolls under it by user drags
// (a pan recogniser) or in code. Drags beyond the ends rubber-band by half when bouncing is on; on release the
// offset settles back inside the ends (or onto a page when paging). As on the phone, when the content, the inset
// or the view's size shrinks while no finger drags, an offset left past the new end comes back to it (a table
// reloaded with fewer rows never shows the empty space below them). A pull-to-refresh header and a load-more
// footer can be attached.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/DisplayMarks.h"
#include "platform/ui/views/GestureRecognizer.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <memory>

namespace platform::ui {

class ScrollView;
class RefreshControl;
class RefreshHeader;
class LoadMoreFooter;

// Every call is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

class ScrollView : public View {
    PLATFORM_CLASS(ScrollView, View)
public:
    // How long the settling after a release (and animated offset changes) takes.
    static constexpr double kSettleDuration = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: the offset is set at once; scrollViewDidEndScrollingAnimation follows after the settle time.
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets inset);
    // The inset in effect: contentInset plus the room a refreshing header or a shown footer takes.
    EdgeInsets adjustedContentInset() const;
    // The ends of the offset at rest.
    Point minContentOffset() const;
    Point maxContentOffset() const;
    // Scrolls the least needed to show `rect` (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

    // A user drag is under way (between scrollViewWillBeginDragging and scrollViewDidEndDragging).
    bool isDragging() const { return dragging_; }
    bool isTracking() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // A turn of the mouse wheel or a touchpad swipe of `delta` points (positive moves towards the content's end).
    // It scrolls like a short drag: past the ends it rubber-bands when bouncing, a load-more footer loads as a
    // drag would, and a pause of kWheelPause ends it and settles inside the ends. It never starts a
    // pull-to-refresh. False when this view cannot scroll that way (the turn then goes to an outer scroll view).
    bool scrollByWheel(Point delta);
    // A wheel scroll is under way (isDragging() holds during it as well).
    bool isWheelScrolling() const { return wheelScrolling_; }
    static constexpr double kWheelPause = 0.15;

    // Whether content is wider / taller than the visible area (or bouncing is forced for that axis).
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

    std::shared_ptr<GestureRecognizer> panGestureRecognizer();

    // Pull-to-refresh header and load-more footer (nullptr removes). The scroll view itself knows them only as
    // refresh controls; these four are defined beside the header and the footer, where their types are whole.
    void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
    std::shared_ptr<RefreshHeader> refreshHeader() const;
    void setLoadMoreFooter(std::shared_ptr<LoadMoreFooter> footer);
    std::shared_ptr<LoadMoreFooter> loadMoreFooter() const;

    void layoutSubviews() override;
    void didMoveToSuperview() override;

protected:
    // Runs after every change of the offset (before the delegate hears of it); table views tile here.
    virtual void didScroll() {}
    // Runs after the content size changed.
    virtual void contentSizeDidChange() {}
    // Called by the pan recogniser's handler.
    void handlePan(GestureRecognizer& recognizer);

private:
    friend class RefreshHeader;
    friend class LoadMoreFooter;
    void ensurePanAttached();
    Point clampedOffset(Point offset) const;
    Point restingOffsetAfterDrag(Point velocity) const;
    void settle(Point target);
    void endWheelScroll();
    // Brings an offset left outside the ends back inside them, unless a finger drags (its release settles).
    void keepOffsetWithinContent();
    // Puts `accessory` in `slot` (the header's or the footer's) in place of the one before.
    void setAccessory(std::shared_ptr<RefreshControl>& slot, std::shared_ptr<RefreshControl> accessory);
    void placeAccessories();
    void notifyScroll();

    Size contentSize_{0, 0};
    Size laidOutSize_{0, 0};  // the bounds size at the last layout
    EdgeInsets contentInset_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    std::uint64_t dragCount_ = 0;  // user drags begun so far (the footer loads once per drag)
    std::shared_ptr<GestureRecognizer> pan_;
    bool panAttached_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<RefreshControl> header_;  // a RefreshHeader
    std::shared_ptr<RefreshControl> footer_;  // a LoadMoreFooter
    std::shared_ptr<platform::Timer> settleTimer_;
    DisplayMarks::Activity settling_;
    bool wheelScrolling_ = false;
    Point wheelPosition_;  // where the wheel would have put the offset without rubber-banding
    std::shared_ptr<platform::Timer> wheelTimer_;
};

}  // namespace platform::ui
