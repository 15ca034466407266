#pragma once
// Network reachability. The status comes from the interfaces: a non-loopback IPv4 or IPv6 interface that is up
// counts as reachable via Wi-Fi, otherwise not reachable. Tests force a status with setForcedStatus().
// A started monitor posts kReachabilityChangedNotification (object: the monitor) on the default notification
// centre whenever its status changes: polled on the main run loop, and at once when the forced status changes.
// A started monitor keeps itself alive until stopNotifier().

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform::net {

inline constexpr const char* kReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

class Reachability : public platform::Object {
    PLATFORM_CLASS(Reachability, Object)
private:
    struct Passkey {};

public:
    enum class Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    // Seconds between two readings of the interfaces while the notifier runs.
    static constexpr double kPollInterval = 2.0;

    static std::shared_ptr<Reachability> reachabilityWithHostName(std::string hostName);
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();
    Reachability(Passkey, std::string hostName);
    ~Reachability() override;

    const std::string& hostName() const { return hostName_; }
    Status currentReachabilityStatus() const;

    // Starts posting changes; false when already started.
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return timer_ && timer_->isValid(); }

    // Every monitor reports `status` until it is reset with std::nullopt; started monitors post at once.
    static void setForcedStatus(std::optional<Status> status);
    static std::optional<Status> forcedStatus();
    // The status the interfaces give now (ignores the forced status).
    static Status interfaceStatus();

private:
    void checkForChange();

    std::string hostName_;
    Status lastStatus_ = Status::NotReachable;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform::net
