#include "platform/net/Reachability.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform::net {

namespace {

// The forced status and the monitors whose notifier runs (shared by every monitor).
struct ReachabilityState {
    std::mutex mutex;
    std::optional<Reachability::Status> forced;
    std::vector<std::weak_ptr<Reachability>> notifying;
};

ReachabilityState& shared() { return Environment::current().get<ReachabilityState>(); }

}  // namespace

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(std::string hostName) {
    return std::make_shared<Reachability>(Passkey{}, std::move(hostName));
}

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection() {
    return reachabilityWithHostName({});
}

Reachability::Reachability(Passkey, std::string hostName) : hostName_(std::move(hostName)) {}

Reachability::~Reachability() {
    if (timer_) timer_->invalidate();
}

Reachability::Status Reachability::interfaceStatus() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Status::NotReachable;
    Status status = Status::NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            status = Status::ReachableViaWiFi;
            break;
        }
    }
    freeifaddrs(list);
    return status;
}

Reachability::Status Reachability::currentReachabilityStatus() const {
    if (auto forced = forcedStatus()) return *forced;
    return interfaceStatus();
}

bool Reachability::startNotifier() {
    if (isNotifying()) return false;
    auto self = std::static_pointer_cast<Reachability>(shared_from_this());
    lastStatus_ = currentReachabilityStatus();
    // The timer's block keeps the monitor alive while it notifies.
    timer_ = RunLoop::main().scheduleTimer(kPollInterval, true, [self](Timer&) { self->checkForChange(); });
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.notifying, [](const auto& weak) { return weak.expired(); });
    s.notifying.push_back(self);
    return true;
}

void Reachability::stopNotifier() {
    if (!timer_) return;
    auto timer = std::move(timer_);
    timer_ = nullptr;
    {
        auto& s = shared();
        std::lock_guard lock(s.mutex);
        std::erase_if(s.notifying, [this](const auto& weak) {
            auto strong = weak.lock();
            return !strong || strong.get() == this;
        });
    }
    timer->invalidate();  // may release the last reference to this monitor: nothing may follow
}

void Reachability::checkForChange() {
    const Status status = currentReachabilityStatus();
    if (status == lastStatus_) return;
    lastStatus_ = status;
    auto self = shared_from_this();
    NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, self);
}

void Reachability::setForcedStatus(std::optional<Status> status) {
    std::vector<std::shared_ptr<Reachability>> monitors;
    {
        auto& s = shared();
        std::lock_guard lock(s.mutex);
        s.forced = status;
        for (const auto& weak : s.notifying) {
            if (auto strong = weak.lock()) monitors.push_back(std::move(strong));
        }
    }
    for (const auto& monitor : monitors) {
        if (monitor->isNotifying()) monitor->checkForChange();
    }
}

std::optional<Reachability::Status> Reachability::forcedStatus() {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    return s.forced;
}

}  // namespace platform::net
