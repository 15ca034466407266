#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/Environment.h"

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() { return Environment::current().get<NotificationCenter>(); }

ObserverToken NotificationCenter::add(Entry entry) {
    std::vector<std::shared_ptr<Entry>> pruned;  // destroyed outside the lock: handlers may own anything
    std::lock_guard lock(mutex_);
    // Ids are unique across centres: a token kept past its environment never removes another centre's observer.
    static std::atomic<std::uint64_t> nextId{1};
    entry.id = nextId++;
    const ObserverToken token{entry.id};
    // Drop the registrations of destroyed owners now and then, so they do not pile up.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                      [this](const std::shared_ptr<Entry>& e) { return alive(*e); });
    pruned.assign(std::make_move_iterator(dead), std::make_move_iterator(entries_.end()));
    entries_.erase(dead, entries_.end());
    entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    return token;
}

ObserverToken NotificationCenter::addObserver(std::string name, std::shared_ptr<Object> sender, Handler handler) {
    if (!handler) return {};
    Entry e;
    e.name = std::move(name);
    e.filtersSender = sender != nullptr;
    e.sender = sender;
    e.handler = std::move(handler);
    return add(std::move(e));
}

ObserverToken NotificationCenter::addObserver(std::weak_ptr<const void> owner, std::string name,
                                              std::shared_ptr<Object> sender, Handler handler) {
    if (!handler || owner.expired()) return {};
    Entry e;
    e.name = std::move(name);
    e.filtersSender = sender != nullptr;
    e.sender = sender;
    e.owned = true;
    e.owner = std::move(owner);
    e.handler = std::move(handler);
    return add(std::move(e));
}

void NotificationCenter::removeObserver(const ObserverToken& token) {
    if (!token) return;
    std::shared_ptr<Entry> removed;
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const std::shared_ptr<Entry>& e) { return e->id == token.id; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    removed = std::move(*it);
    entries_.erase(it);
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<Object> object, Value::Dictionary userInfo) {
    const Notification note{name, std::move(object), std::move(userInfo)};
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if (e->name != name || !alive(*e)) continue;
            if (e->filtersSender) {
                auto sender = e->sender.lock();
                if (!sender || sender != note.object) continue;
            }
            matching.push_back(e);
        }
    }
    for (const auto& e : matching) {
        std::shared_ptr<const void> owner;  // keeps the owner alive while its handler runs
        {
            std::lock_guard lock(mutex_);
            if (e->removed) continue;
            if (e->owned) {
                owner = e->owner.lock();
                if (!owner) continue;
            }
        }
        e->handler(note);
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [this](const auto& e) { return alive(*e); }));
}

}  // namespace platform
