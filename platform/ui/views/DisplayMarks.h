#pragma once
// What the window host asks before it draws: whether anything shown changed since its last frame, where, and
// whether anything moves on its own and needs every frame. Views mark changes through View::setNeedsDisplay()
// (their drawing: content, colours, opacity, visibility) and their geometry and hierarchy setters (a move, an
// added or removed view: the display as a whole, as the old place must be drawn again too); animations,
// decelerating scrolls and spinners hold an Activity while they move. Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::ui {

class View;

class DisplayMarks {
public:
    static DisplayMarks& shared();
    // The marks, or nullptr while the environment ends (views released then mark nothing: nothing draws again).
    static DisplayMarks* unlessEnding();

    // Something shown changed, anywhere on the display; cheap, draws nothing.
    void mark() {
        wholeDisplay_ = true;
        marked();
    }
    // What `view` draws changed (not where it is): what it and its subviews cover. `owner` is the view's own
    // reference (none while it is being made: such a view is in no window yet, and its arrival marks the whole).
    void mark(const View& view, std::weak_ptr<const void> owner) {
        if (!wholeDisplay_ && !owner.expired() && markedViews_.size() < kMostMarkedViews &&
            std::none_of(markedViews_.begin(), markedViews_.end(), [&](const MarkedView& m) { return m.view == &view; }))
            markedViews_.push_back({&view, std::move(owner)});
        else if (markedViews_.size() >= kMostMarkedViews)
            wholeDisplay_ = true;
        marked();
    }

    // What changed since the last take: the whole display, or the views marked (those still alive).
    struct Changes {
        bool wholeDisplay = false;
        std::vector<std::shared_ptr<const View>> views;
        bool isEmpty() const { return !wholeDisplay && views.empty(); }
    };
    Changes takeChanges();
    // Goes up with every mark; a host compares it with the one it drew.
    std::uint64_t generation() const { return generation_; }

    // Held by something that moves on its own while it moves; move-only, released on destruction or end().
    // Safe to outlive the marks (its environment).
    class Activity {
    public:
        Activity() = default;
        Activity(Activity&& other) noexcept : count_(std::exchange(other.count_, {})) {}
        Activity& operator=(Activity&& other) noexcept;
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;
        ~Activity() { end(); }
        void end();

    private:
        friend class DisplayMarks;
        explicit Activity(std::weak_ptr<int> count) : count_(std::move(count)) {}
        std::weak_ptr<int> count_;
    };
    [[nodiscard]] Activity beginActivity();

    // Something that draws itself moving (a spinner) counts as active only while `isShown` says it can be seen
    // (a view: View::isShownInWindow). It is known by `key`; registering again replaces it, and it drops out
    // when `owner` is released (`isShown` is not called after that).
    void addMoving(const void* key, std::weak_ptr<const void> owner, std::function<bool()> isShown);
    void removeMoving(const void* key);

    // Something that follows where views are shown (what loads content as it nears the visible area) is told,
    // once on the main run loop after the display was next marked, that views may have moved into or out of view
    // (a scroll, a layout, a screen shown); the marks until then make one call. Known by `key`; registering again
    // replaces it, and it drops out when `owner` is released.
    void addFollower(const void* key, std::weak_ptr<const void> owner, std::function<void()> shownMayHaveChanged);
    void removeFollower(const void* key);

    // Whether the host should draw every frame now.
    bool isActive();

private:
    void marked() {
        ++generation_;
        if (!followers_.empty() && !followersDue_) tellFollowersLater();
    }
    void tellFollowersLater();

    // More marked views than this in one frame: the whole display (a screen's worth of changes).
    static constexpr std::size_t kMostMarkedViews = 48;
    struct MarkedView {
        const View* view;
        std::weak_ptr<const void> owner;
    };
    std::vector<MarkedView> markedViews_;
    // Nothing was drawn yet: the first frame is whole.
    bool wholeDisplay_ = true;
    std::uint64_t generation_ = 0;
    std::shared_ptr<int> activities_ = std::make_shared<int>(0);
    struct Moving {
        const void* key;
        std::weak_ptr<const void> owner;
        std::function<bool()> isShown;
    };
    std::vector<Moving> moving_;
    struct Follower {
        const void* key;
        std::weak_ptr<const void> owner;
        std::function<void()> shownMayHaveChanged;
    };
    std::vector<Follower> followers_;
    bool followersDue_ = false;
    // Held by the call posted to the run loop, which does nothing once these marks are gone.
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};

}  // namespace platform::ui
