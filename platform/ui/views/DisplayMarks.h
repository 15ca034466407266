#pragma once
// What the window host asks before it draws: whether anything shown changed since its last frame, and whether
// anything moves on its own and needs every frame. Views mark changes through View::setNeedsDisplay() (their
// setters do so); animations, decelerating scrolls and spinners hold an Activity while they move. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::ui {

class DisplayMarks {
public:
    static DisplayMarks& shared();
    // The marks, or nullptr while the environment ends (views released then mark nothing: nothing draws again).
    static DisplayMarks* unlessEnding();

    // Something shown changed; cheap, draws nothing.
    void mark() { ++generation_; }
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

    // Whether the host should draw every frame now.
    bool isActive();

private:
    std::uint64_t generation_ = 0;
    std::shared_ptr<int> activities_ = std::make_shared<int>(0);
    struct Moving {
        const void* key;
        std::weak_ptr<const void> owner;
        std::function<bool()> isShown;
    };
    std::vector<Moving> moving_;
};

}  // namespace platform::ui
