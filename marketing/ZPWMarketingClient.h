#pragma once
// Requests of the spread statistics. Each returns the request helper's cold signal with the mapped answer; a
// transport failure is the signal's error.
//
// An answer the screen cannot use is passed on as what it is, so the view model can tell the merchant: a refusal
// (a dictionary whose "code" is not 100000) as a SuccessBaseModel carrying the server's message, anything else
// unusable as the empty dictionary.

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWMarketingClient : public platform::Object {
    PLATFORM_CLASS(ZPWMarketingClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/effect/business" -> ZPWMarketingModel mapped from the "resultCode" object.
    virtual AnswerSignal clientRequestMarketingData(const platform::Value& params);
    // GET "marketing/effect/list" -> array of ZPWMarketingDetailModel from the "resultCode" array (a success whose
    // payload is not an array is an empty page).
    virtual AnswerSignal clientRequestSendPacketData(const platform::Value& params);
};
