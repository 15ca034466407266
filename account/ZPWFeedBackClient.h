#pragma once
// The feedback request: POST "legal/feedback/add" {token, content, tel, type}, mapped to a ZPWFeedBackModel: a success's
// model, the server's refusal with its message, or unusable for an answer that is not a JSON object
// (common/AnswerEnvelope).

#include "account/ZPWFeedBackModel.h"
#include "common/Answer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWFeedBackClient : public platform::Object {
    PLATFORM_CLASS(ZPWFeedBackClient, platform::Object)

public:
    // Virtual so that tests can stand in for it.
    virtual AnswerSignal<ZPWFeedBackModel> clientRequestFeedBackData(const platform::Value& params);
};
