#pragma once
// The last known network status, held by one shared object: 10000 no network (also at creation), 10001 Wi-Fi,
// 10002 mobile network. Changes seen by the notifier are announced as "com.tessarin.NetChanged" with
// {"netstatus": status}.

#include <memory>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"

class NetStatusHelper : public platform::Object {
    PLATFORM_CLASS(NetStatusHelper, Object)
public:
    static constexpr long kNotReachable = 10000;
    static constexpr long kReachableViaWiFi = 10001;
    static constexpr long kReachableViaWWAN = 10002;
    static constexpr const char* kNetChangedNotification = "com.tessarin.NetChanged";
    // The host whose reachability is asked.
    static constexpr const char* kProbeHost = "www.example.com";

    NetStatusHelper() = default;
    ~NetStatusHelper() override;

    static std::shared_ptr<NetStatusHelper> sharedInstance();

    // Reads the current reachability at once and returns the status it gives.
    long getNetStatus();
    // Observes reachability changes and starts a monitor that reports them.
    void startNotifier();
    // Takes the status of the notification's monitor and announces it.
    void reachabilityChanged(const platform::Notification& notification);

    long netStatus() const { return netStatus_; }

private:
    long netStatus_ = kNotReachable;
    platform::ObserverToken observer_;
};
