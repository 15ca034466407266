#pragma once
// Requests of the spread statistics. Each returns the request helper's cold signal with the typed answer; a
// transport failure is the signal's error. A dictionary whose "code" is not 100000 is a refusal with the server's
// message; an answer that is not an object, or lacks the payload the screen needs, is unusable.

#include "common/Answer.h"
#include "marketing/ZPWMarketingDetailModel.h"
#include "marketing/ZPWMarketingModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWMarketingClient : public platform::Object {
    PLATFORM_CLASS(ZPWMarketingClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/effect/business" -> ZPWMarketingModel mapped from the "resultCode" object.
    virtual AnswerSignal<ZPWMarketingModel> clientRequestMarketingData(const platform::Value& params);
    // GET "marketing/effect/list" -> the page of ZPWMarketingDetailModel from the "resultCode" array (a success
    // whose payload is not an array is an empty page).
    virtual AnswerSignal<Page<ZPWMarketingDetailModel>> clientRequestSendPacketData(const platform::Value& params);
};
