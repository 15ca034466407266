#pragma once
// Synchronous notifications by name. Observers may filter by sender (compared by identity, held weakly) and may be
// tied to an owner: once the owner is destroyed the observer's handler never runs again.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
    std::string name;
    std::shared_ptr<Object> object;
    Value::Dictionary userInfo;
};

// Identifies one registration; a default-made token identifies none.
struct ObserverToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ObserverToken&) const = default;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // Observes `name`; `sender` nullptr observes every sender.
    ObserverToken addObserver(std::string name, std::shared_ptr<Object> sender, Handler handler);
    // As above, and the registration ends when `owner` is destroyed (an already expired owner registers nothing).
    ObserverToken addObserver(std::weak_ptr<const void> owner, std::string name, std::shared_ptr<Object> sender,
                              Handler handler);
    void removeObserver(const ObserverToken& token);

    // Calls the matching observers on the calling thread before returning. Observers added while posting are not
    // called for this post; observers removed (or whose owner dies) while posting are not called any more.
    void post(const std::string& name, std::shared_ptr<Object> object = nullptr, Value::Dictionary userInfo = {});

    // Live registrations (those whose owner still exists).
    std::size_t observerCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        std::string name;
        bool filtersSender = false;
        std::weak_ptr<Object> sender;
        bool owned = false;
        std::weak_ptr<const void> owner;
        Handler handler;
        bool removed = false;  // guarded by mutex_
    };
    bool alive(const Entry& e) const { return !e.removed && !(e.owned && e.owner.expired()); }
    ObserverToken add(Entry entry);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
