/*
 * Keeps the marks' bookkeeping. Running activities are counted in a shared int that each Activity
 * holds only weakly, so ending one after the marks are gone does nothing. Moving things and
 * followers sit in vectors keyed by pointer and are pruned once their owner expires. Followers are
 * told through one posted run-loop call per batch of marks, guarded by `lifetime_`. takeChanges
 * hands over what was marked and clears it for the next frame.
 */
#include "platform/ui/views/DisplayMarks.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace platform::ui {

DisplayMarks& DisplayMarks::shared() { return Environment::current().get<DisplayMarks>(); }

DisplayMarks* DisplayMarks::unlessEnding() { return Environment::current().getUnlessEnding<DisplayMarks>(); }

// Ends the activity this one holds before taking over the other's, so each count is dropped
// exactly once; without the self-check, ending would drop the very count being kept.
DisplayMarks::Activity& DisplayMarks::Activity::operator=(Activity&& other) noexcept {
    if (this != &other) {
        end();
        count_ = std::exchange(other.count_, {});
    }
    return *this;
}

// The lock fails once the marks that own the counter are gone; resetting makes a second end() or
// the destructor a no-op.
void DisplayMarks::Activity::end() {
    if (auto count = count_.lock()) --*count;
    count_.reset();
}

// Marks the display too, so the frame where the movement starts is drawn.
DisplayMarks::Activity DisplayMarks::beginActivity() {
    ++*activities_;
    mark();
    return Activity(activities_);
}

void DisplayMarks::addMoving(const void* key, std::weak_ptr<const void> owner, std::function<bool()> isShown) {
    if (key == nullptr || !isShown) return;
    // Removing first keeps one entry per key and also prunes entries whose owner has expired.
    removeMoving(key);
    moving_.push_back({key, std::move(owner), std::move(isShown)});
    mark();
}

void DisplayMarks::removeMoving(const void* key) {
    std::erase_if(moving_, [key](const Moving& m) { return m.key == key || m.owner.expired(); });
}

void DisplayMarks::addFollower(const void* key, std::weak_ptr<const void> owner,
                               std::function<void()> shownMayHaveChanged) {
    if (key == nullptr || !shownMayHaveChanged) return;
    removeFollower(key);
    followers_.push_back({key, std::move(owner), std::move(shownMayHaveChanged)});
}

void DisplayMarks::removeFollower(const void* key) {
    std::erase_if(followers_, [key](const Follower& f) { return f.key == key || f.owner.expired(); });
}

void DisplayMarks::tellFollowersLater() {
    followersDue_ = true;
    // `followersDue_` stays true until this runs, so further marks post nothing more; the weak
    // lifetime skips the call if the marks were destroyed first.
    RunLoop::main().async([this, lifetime = std::weak_ptr<bool>(lifetime_)] {
        if (lifetime.expired()) return;
        followersDue_ = false;
        // A follower may add or remove followers (itself included) while it is told.
        const auto followers = followers_;
        for (const auto& follower : followers)
            if (!follower.owner.expired()) follower.shownMayHaveChanged();
        std::erase_if(followers_, [](const Follower& f) { return f.owner.expired(); });
    });
}

DisplayMarks::Changes DisplayMarks::takeChanges() {
    Changes changes;
    changes.wholeDisplay = wholeDisplay_;
    // With the whole display due, individual views are not listed; both marks are cleared either
    // way.
    if (!wholeDisplay_) {
        for (const MarkedView& m : markedViews_)
            // The view is alive while its owner is: the aliasing reference keeps the owner.
            if (auto owner = m.owner.lock()) changes.views.push_back(std::shared_ptr<const View>(owner, m.view));
    }
    markedViews_.clear();
    wholeDisplay_ = false;
    return changes;
}

// Any held activity makes it active; otherwise only a live moving thing whose isShown() returns
// true does.
bool DisplayMarks::isActive() {
    if (*activities_ > 0) return true;
    std::erase_if(moving_, [](const Moving& m) { return m.owner.expired(); });
    return std::any_of(moving_.begin(), moving_.end(), [](const Moving& m) {
        const auto owner = m.owner.lock();
        return owner && m.isShown();
    });
}

}  // namespace platform::ui
