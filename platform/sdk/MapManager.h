#pragma once
// Stand-in of the map SDK: a manager started with the application key, and the map view's foreground and
// background notices. There is no map here; calls are recorded.

#include <memory>
#include <string>

namespace platform::sdk {

// The map SDK's general delegate: network-state and permission callbacks (all optional).
class MapGeneralDelegate {
public:
    virtual ~MapGeneralDelegate() = default;
    virtual void onGetNetworkState(int /*error*/) {}
};

class MapManager {
public:
    // Returns whether the start succeeded; tests make it fail with setStartShouldFail.
    bool start(const std::string& key, std::weak_ptr<MapGeneralDelegate> delegate);
    bool isStarted() const { return started_; }

    static void setStartShouldFail(bool fail);

private:
    bool started_ = false;
};

// Class-level notices of the map view.
class MapView {
public:
    static void willForeground();
    static void willBackground();
};

}  // namespace platform::sdk
