#pragma once
// Base of every service class, with its network-or-local loading decision. Services add one client each and
// return their client's signals; none overrides the three loading operations.

#include <cstdint>

#include "common/Answer.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

// The loading operations a service answers to, each for a request kind and a parameter dictionary.
class LoadDataServiceDelegate {
public:
    virtual ~LoadDataServiceDelegate() = default;
    virtual platform::signals::Signal<platform::Value> loadNetData(std::int32_t kind,
                                                                   const platform::Value& parameters) = 0;
    virtual platform::signals::Signal<platform::Value> loadLocalData(std::int32_t kind,
                                                                     const platform::Value& parameters) = 0;
    // The cache policy: 0 network (fails without one), 1 local, 2 network or else local.
    virtual long getCacheInfo(std::int32_t kind, const platform::Value& parameters) = 0;
};

class LoadDataService : public platform::Object, public LoadDataServiceDelegate {
    PLATFORM_CLASS(LoadDataService, platform::Object)

public:
    static constexpr const char* kErrorDomain = "com.tessarin.netRequesterror";
    static constexpr long kNoNetCode = -999;
    static constexpr long kNoDataCode = -1000;
    static constexpr long kNoNetworkStatus = 10000;

    // Both complete at once without a value.
    platform::signals::Signal<platform::Value> loadNetData(std::int32_t kind, const platform::Value& parameters) override;
    platform::signals::Signal<platform::Value> loadLocalData(std::int32_t kind,
                                                             const platform::Value& parameters) override;
    // 0.
    long getCacheInfo(std::int32_t kind, const platform::Value& parameters) override;

    // Kept: part of the service base's contract (the network-or-local loading decision); no service calls it.
    // Chooses by the cache policy and the network status: see decide().
    platform::signals::Signal<platform::Value> loadData(std::int32_t kind, const platform::Value& parameters);

    enum class Source { Net, Local, NoNetError, NoDataError };
    // Policy 0 or 2 with a network -> Net; 2 without -> Local; 0 without -> NoNetError; 1 -> Local;
    // any other policy -> NoDataError. Status 10000 means no network.
    static Source decide(long policy, long networkStatus);
    static platform::Error noNetError();
    static platform::Error noDataError();

protected:
    // What a service answers when it has no client: one unusable answer.
    template <class T>
    static AnswerSignal<T> noClientAnswer() {
        return AnswerSignal<T>::just(Answer<T>::unusable("no client"));
    }

    // The status of the shared network monitor (10000 = no network).
    virtual long networkStatus() const;
};
