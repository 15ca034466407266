#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"

#include <cstdint>
#include <exception>

#include "platform/foundation/Environment.h"
#include "platform/net/Reachability.h"

using platform::net::Reachability;

namespace {

// The status number of a reachability reading.
long statusNumber(Reachability::Status status) {
    switch (status) {
        case Reachability::Status::ReachableViaWiFi:
            return NetStatusHelper::kReachableViaWiFi;
        case Reachability::Status::ReachableViaWWAN:
            return NetStatusHelper::kReachableViaWWAN;
        case Reachability::Status::NotReachable:
            break;
    }
    return NetStatusHelper::kNotReachable;
}

}  // namespace

NetStatusHelper::~NetStatusHelper() {
    if (observer_) platform::NotificationCenter::defaultCenter().removeObserver(observer_);
}

std::shared_ptr<NetStatusHelper> NetStatusHelper::sharedInstance() {
    struct NetStatusHelperSlot {
        std::shared_ptr<NetStatusHelper> helper = std::make_shared<NetStatusHelper>();
    };
    return platform::Environment::current().get<NetStatusHelperSlot>().helper;
}

long NetStatusHelper::getNetStatus() {
    try {
        auto reachability = Reachability::reachabilityWithHostName(kProbeHost);
        // Every reading counts, "not reachable" included, so a lost connection is not reported as still there.
        netStatus_ = statusNumber(reachability->currentReachabilityStatus());
    } catch (const std::exception&) {
        // The last known status stands.
    }
    return netStatus_;
}

void NetStatusHelper::startNotifier() {
    if (!observer_) {
        std::weak_ptr<NetStatusHelper> weak = std::static_pointer_cast<NetStatusHelper>(weak_from_this().lock());
        observer_ = platform::NotificationCenter::defaultCenter().addObserver(
            weak, platform::net::kReachabilityChangedNotification, nullptr,
            [weak](const platform::Notification& notification) {
                if (auto self = weak.lock()) self->reachabilityChanged(notification);
            });
    }
    // The monitor keeps itself alive while it notifies.
    Reachability::reachabilityWithHostName(kProbeHost)->startNotifier();
}

void NetStatusHelper::reachabilityChanged(const platform::Notification& notification) {
    auto monitor = std::dynamic_pointer_cast<Reachability>(notification.object);
    if (!monitor) return;
    netStatus_ = statusNumber(monitor->currentReachabilityStatus());
    platform::NotificationCenter::defaultCenter().post(
        kNetChangedNotification, nullptr, {{"netstatus", static_cast<std::int32_t>(netStatus_)}});
}
