/*
 * Gives the service base's default loading operations, which load nothing, and picks network,
 * local data or an error for loadData from the cache policy and the shared network status.
 */
#include "common/LoadDataService.h"

#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"

using platform::Value;
using platform::signals::Signal;

Signal<Value> LoadDataService::loadNetData(std::int32_t, const Value&) { return Signal<Value>::empty(); }

Signal<Value> LoadDataService::loadLocalData(std::int32_t, const Value&) { return Signal<Value>::empty(); }

long LoadDataService::getCacheInfo(std::int32_t, const Value&) { return 0; }

// Example: policy 2 with status 10000 gives Local, while policy 0 with the same status gives
// NoNetError.
LoadDataService::Source LoadDataService::decide(long policy, long networkStatus) {
    const bool online = networkStatus != kNoNetworkStatus;
    switch (policy) {
        case 0: return online ? Source::Net : Source::NoNetError;
        case 2: return online ? Source::Net : Source::Local;
        case 1: return Source::Local;
        default: return Source::NoDataError;
    }
}

platform::Error LoadDataService::noNetError() {
    return platform::Error(kErrorDomain, kNoNetCode, "is a error no net");
}

platform::Error LoadDataService::noDataError() {
    return platform::Error(kErrorDomain, kNoDataCode, "is a error no data");
}

// The base getCacheInfo gives policy 0, so without an override this asks loadNetData when online
// and fails with the no-net error when not.
Signal<Value> LoadDataService::loadData(std::int32_t kind, const Value& parameters) {
    const long policy = getCacheInfo(kind, parameters);
    switch (decide(policy, networkStatus())) {
        case Source::Net: return loadNetData(kind, parameters);
        case Source::Local: return loadLocalData(kind, parameters);
        case Source::NoNetError: return Signal<Value>::error(noNetError());
        // Breaking out makes the no-data error the answer for any Source value the switch does not
        // name.
        case Source::NoDataError: break;
    }
    return Signal<Value>::error(noDataError());
}

long LoadDataService::networkStatus() const { return NetStatusHelper::sharedInstance()->netStatus(); }
