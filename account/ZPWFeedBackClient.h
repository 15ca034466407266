#pragma once
// The feedback request: POST "legal/feedback/add" {token, content, tel, type}, mapped to a ZPWFeedBackModel (or the
// empty dictionary for an answer that is not a JSON object).

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWFeedBackClient : public platform::Object {
    PLATFORM_CLASS(ZPWFeedBackClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;

    // Virtual so that tests can stand in for it.
    virtual AnswerSignal clientRequestFeedBackData(const platform::Value& params);
};
