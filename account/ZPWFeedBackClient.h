#pragma once
// The feedback request: POST "legal/feedback/add" {token, content, tel, type}, mapped to a ZPWFeedBackModel (an
// answer that is not a JSON object is unusable).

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
