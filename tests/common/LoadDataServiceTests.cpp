/*
 * These tests check how loadData picks a source. It takes a policy from getCacheInfo and a status
 * from networkStatus, then yields the net load, the local load or an error in a fixed domain.
 * ScriptedService fixes both values and makes each load emit a marker naming its source. run
 * subscribes and records what has arrived by the time subscribe returns. The base-class test
 * checks the default loads and policy against the shared network monitor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "OtherLibrarys/CommonUtls/NetStatusHelper.h"
#include "common/LoadDataService.h"

using platform::Value;
using platform::signals::Signal;

namespace {

// Each field stays empty or false unless the signal delivered that event.
struct Outcome {
    std::optional<Value> value;
    std::optional<platform::Error> error;
    bool completed = false;
};

// The record is returned right after subscribe, so it holds only what the signal delivered during
// subscription.
Outcome run(const Signal<Value>& signal) {
    Outcome out;
    signal.subscribe([&](const Value& v) { out.value = v; }, [&](const platform::Error& e) { out.error = e; },
                     [&] { out.completed = true; });
    return out;
}

// A service with a chosen policy and network status whose loads say where they came from.
class ScriptedService : public LoadDataService {
public:
    ScriptedService(long policy, long status) : policy_(policy), status_(status) {}
    Signal<Value> loadNetData(std::int32_t, const Value&) override { return Signal<Value>::just(Value("net")); }
    Signal<Value> loadLocalData(std::int32_t, const Value&) override { return Signal<Value>::just(Value("local")); }
    long getCacheInfo(std::int32_t, const Value&) override { return policy_; }

protected:
    // Overriding networkStatus lets each case choose the status instead of reading the shared
    // monitor.
    long networkStatus() const override { return status_; }

private:
    long policy_;
    long status_;
};

}  // namespace

TEST(LoadDataService, ChoosesBetweenNetLocalAndFailureByPolicyAndNetwork) {
    struct Case {
        long policy;
        long status;
        const char* value;  // nullptr: fails
        long errorCode;
        const char* description;
    };
    // Read from the table: policy 0 uses the net load for 10001 and 10002 and fails with -999 for
    // 10000. Policy 2 uses net for 10001 and local for 10000. Policy 1 always uses local. Policies
    // 3 and -1 fail with -1000. Every failure has the same domain.
    const Case cases[] = {
        {0, 10001, "net", 0, ""},
        {0, 10002, "net", 0, ""},
        {2, 10001, "net", 0, ""},
        {2, 10000, "local", 0, ""},
        {0, 10000, nullptr, -999, "is a error no net"},
        {1, 10000, "local", 0, ""},
        {1, 10001, "local", 0, ""},
        {3, 10001, nullptr, -1000, "is a error no data"},
        {-1, 10000, nullptr, -1000, "is a error no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("policy " + std::to_string(c.policy) + ", status " + std::to_string(c.status));
        ScriptedService service(c.policy, c.status);
        const Outcome out = run(service.loadData(7, Value()));
        if (c.value) {
            ASSERT_TRUE(out.value);
            EXPECT_EQ(*out.value, Value(c.value));
            EXPECT_FALSE(out.error);
        } else {
            ASSERT_TRUE(out.error);
            EXPECT_FALSE(out.value);
            EXPECT_EQ(out.error->domain, "com.tessarin.netRequesterror");
            EXPECT_EQ(out.error->code, c.errorCode);
            EXPECT_EQ(out.error->localizedDescription, c.description);
        }
    }
}

TEST(LoadDataService, BaseLoadsCompleteWithoutValueAndReadTheSharedNetworkStatus) {
    LoadDataService service;
    // The base loads complete without emitting any value or error.
    for (const auto& signal : {service.loadNetData(1, Value()), service.loadLocalData(1, Value())}) {
        const Outcome out = run(signal);
        EXPECT_TRUE(out.completed);
        EXPECT_FALSE(out.value);
        EXPECT_FALSE(out.error);
    }
    EXPECT_EQ(service.getCacheInfo(1, Value()), 0);
    // Policy 0: the network load without a value when the monitor knows a network, else the no-net failure.
    const Outcome out = run(service.loadData(1, Value()));
    // The base class reads the process-wide NetStatusHelper, so the expected outcome follows its
    // current status.
    if (NetStatusHelper::sharedInstance()->netStatus() == NetStatusHelper::kNotReachable) {
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->code, -999);
    } else {
        EXPECT_TRUE(out.completed);
    }
}
