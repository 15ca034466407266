#pragma once
// A login service whose requests stay open until the test answers them, and the login answers tests give it.

#include <memory>
#include <utility>
#include <vector>

#include "common/ZPWLoginModel.h"
#include "account/ZPWLoginClient.h"
#include "account/ZPWLoginService.h"
#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Disposable.h"
#include "platform/signals/Signal.h"

namespace testsupport {

// Records each login request (its parameters and the save flag) and keeps the latest one pending. The state is
// shared so that a cancellation arriving after the service is gone still has somewhere to go.
class ScriptedLoginService : public ZPWLoginService {
public:
    struct State {
        std::vector<std::pair<platform::Value, bool>> calls;
        std::shared_ptr<platform::signals::Subscriber<Answer<ZPWLoginModel>>> pending;
        int cancelled = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    AnswerSignal<ZPWLoginModel> serviceRequestLogin(const platform::Value& params, bool isSaveInfo) override {
        state->calls.emplace_back(params, isSaveInfo);
        auto shared = state;
        return AnswerSignal<ZPWLoginModel>::create(
            [shared](std::shared_ptr<platform::signals::Subscriber<Answer<ZPWLoginModel>>> subscriber) {
                shared->pending = subscriber;
                return platform::signals::Disposable([shared] { ++shared->cancelled; });
            });
    }
    // Ends the pending request with `value` as the service's answer: see typed().
    void answer(const platform::Value& value) {
        auto subscriber = state->pending;
        subscriber->sendNext(typed(value));
        subscriber->sendCompleted();
    }
    // A login model (as loginAnswer makes) is the answer as the client reads it (a success, the refusal, or a
    // success without a token unusable); any other value is an unusable one, as the client makes of an answer that
    // is no JSON object.
    static Answer<ZPWLoginModel> typed(const platform::Value& value) {
        if (auto model = value.objectAs<ZPWLoginModel>())
            return ZPWLoginClient::withToken(AnswerEnvelope::judged(std::move(model)));
        return Answer<ZPWLoginModel>::unusable("no login model");
    }
    // Ends the pending request with a transport error (by default: connection refused).
    void fail(const platform::Error& error = platform::Error("NSURLErrorDomain", -1004, "refused")) {
        state->pending->sendError(error);
    }
};

// A login model as the service delivers it: `code` and `message` with the seed account's token, id and `mobile`.
inline platform::Value loginAnswer(int code, const char* message, const char* mobile = "13800000000") {
    using platform::Value;
    Value::Dictionary payload{{"token", Value("tk-1")}, {"id", Value("10001")}, {"mobile", Value(mobile)}};
    return BaseModel::singleModel<ZPWLoginModel>(
        Value(Value::Dictionary{{"code", Value(code)}, {"message", Value(message)}, {"resultCode", Value(payload)}}));
}

}  // namespace testsupport
