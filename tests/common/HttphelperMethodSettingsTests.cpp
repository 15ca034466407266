// Per-method settings of the request helper: the answer types each method accepts and the time-out each one keeps.

#include "common/Httphelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetError.h"
#include "tests/platform/net/LocalServer.h"

using platform::RunLoop;
using platform::Value;
using platform::net::NetError;
using platform::net::NetErrorCode;

namespace {

// Records the first value or error only; a completion alone doesn't make done() true.
struct Ending {
    bool value = false;
    std::optional<platform::Error> error;
    bool done() const { return value || error; }
};

class HttphelperMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { environment_.emplace(); }
    void TearDown() override {
        // Releasing lets any answers still held by the local server go before the environment is
        // torn down.
        local.release();
        environment_.reset();
    }

    // The handlers hold a reference to ending, so ending must outlive the returned Disposable.
    platform::signals::Disposable subscribe(const Httphelper::RequestSignal& signal, Ending& ending) {
        return signal.subscribe([&ending](const Value&) { ending.value = true; },
                                [&ending](const platform::Error& e) { ending.error = e; });
    }

    nettest::LocalServer local;

private:
    std::optional<platform::EnvironmentScope> environment_;
};

const Value kJpeg = Value::Data{0xFF, 0xD8, 0xFF, 0xD9};

struct Method {
    const char* name;
    std::function<Httphelper::RequestSignal(const std::string&)> make;
};

// The order matters: EachMethodKeepsItsOwnTimeOut picks methods by index, 0 GET, 1 POST, 2 GET
// with header, 3 POST with header, 4 picture dictionary, 5 picture array.
std::vector<Method> jsonMethods() {
    const Value header = Value::Dictionary{{"token", "t"}};
    return {
        {"AFGET", [](const std::string& u) { return Httphelper::AFGET(u, Value()); }},
        {"AFPOST", [](const std::string& u) { return Httphelper::AFPOST(u, Value()); }},
        {"AFGET header", [header](const std::string& u) { return Httphelper::AFGET(u, Value(), header); }},
        {"AFPOST header", [header](const std::string& u) { return Httphelper::AFPOST(u, Value(), header); }},
        {"AFPOSTIMAGEDICT",
         [](const std::string& u) {
             return Httphelper::AFPOSTIMAGEDICT(
                 u, Value::Array{Value::Dictionary{{"image", kJpeg}, {"imageName", "pic"}}}, Value());
         }},
        {"AFPOSTIMAGE", [](const std::string& u) { return Httphelper::AFPOSTIMAGE(u, Value::Array{kJpeg}, Value(), "pic"); }},
    };
}

}  // namespace

TEST_F(HttphelperMethodsTest, JsonMethodsAcceptTheFourJsonTypesAndTheRawGetOnlyHtmlOrPlainText) {
    const struct {
        const char* contentType;
        bool jsonAccepted;
        bool rawAccepted;
    } cases[] = {
        {"application/json", true, false},     {"text/json", true, false},
        {"text/javascript", true, false},      {"text/html", true, true},
        {"Application/JSON; charset=UTF-8", true, false},
        {"text/plain", false, true},           {"text/xml", false, false},
        {"application/octet-stream", false, false},
    };
    auto methods = jsonMethods();
    // The raw GET is added only here, because it accepts different content types from the JSON
    // methods.
    methods.push_back({"AAFGET", [](const std::string& u) { return Httphelper::AAFGET(u, Value()); }});
    for (const auto& c : cases) {
        // Every case sends the same JSON body and changes only the content type, so acceptance
        // rests on the type alone; the mixed-case type with a charset is accepted, so the match
        // ignores case and parameters.
        local.setReply({200, c.contentType, R"({"code":100000})"});
        for (const auto& method : methods) {
            SCOPED_TRACE(std::string(method.name) + " / " + c.contentType);
            Ending ending;
            auto subscription = subscribe(method.make(local.url("/answer")), ending);
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return ending.done(); }, 10));
            // The raw GET is judged by the rawAccepted column and every other method by
            // jsonAccepted.
            const bool accepted = std::string(method.name) == "AAFGET" ? c.rawAccepted : c.jsonAccepted;
            EXPECT_EQ(ending.value, accepted);
            if (!accepted) {
                ASSERT_TRUE(ending.error);
                EXPECT_TRUE(NetError::is(*ending.error, NetErrorCode::UnacceptableContentType))
                    << ending.error->localizedDescription;
            }
        }
    }
}

// Answers held past 20 s of the virtual clock end the 10-s methods with a time-out and reach the 30-s and 60-s
// methods once let go.
TEST_F(HttphelperMethodsTest, EachMethodKeepsItsOwnTimeOut) {
    // text/html is accepted by every method in the previous test, so here only timing decides how
    // each request ends.
    local.setReply({200, "text/html", R"({"code":100000})"});
    local.hold();
    struct Case {
        Method method;
        bool timesOut;
    };
    const auto json = jsonMethods();
    // The 10-s methods are GET, POST, POST with header and the raw GET; GET with header and both
    // picture uploads keep longer time-outs.
    const std::vector<Case> cases = {
        {json[0], true},  {json[1], true}, {json[2], false}, {json[3], true}, {json[4], false}, {json[5], false},
        {{"AAFGET", [](const std::string& u) { return Httphelper::AAFGET(u, Value()); }}, true},
    };
    // Sized once before any subscription, so the references handed to subscribe stay valid because
    // the vector never grows.
    std::vector<Ending> endings(cases.size());
    std::vector<platform::signals::Disposable> subscriptions;
    for (std::size_t i = 0; i < cases.size(); ++i)
        subscriptions.push_back(subscribe(cases[i].method.make(local.url("/slow")), endings[i]));
    // Waits until the server holds all seven requests, so each deadline runs from a request that
    // is already in flight.
    ASSERT_TRUE(local.waitFor(cases.size()));
    RunLoop::main().advance(9.9);
    EXPECT_TRUE(std::none_of(endings.begin(), endings.end(), [](const Ending& e) { return e.done(); }));
    // 9.9 s plus 10 s reaches 19.9 s: past the 10-s deadlines but short of the 30-s and 60-s ones.
    RunLoop::main().advance(10);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(endings[i].done(), cases[i].timesOut) << cases[i].method.name;
    local.release();
    // After the release, the methods still waiting get the held answer; the ones that timed out
    // already have their error.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return std::all_of(endings.begin(), endings.end(), [](const Ending& e) { return e.done(); }); }, 10));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].method.name);
        if (cases[i].timesOut) {
            ASSERT_TRUE(endings[i].error);
            EXPECT_TRUE(NetError::is(*endings[i].error, NetErrorCode::TimedOut)) << endings[i].error->localizedDescription;
        } else {
            EXPECT_TRUE(endings[i].value) << (endings[i].error ? endings[i].error->localizedDescription : "");
        }
    }
}
