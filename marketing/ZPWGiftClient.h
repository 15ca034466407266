#pragma once
// Requests of the sign-up list. Each returns the request helper's cold signal with the mapped answer; a transport
// failure is the signal's error.
//
// A list answer the screen cannot use is passed on as what it is, so the view model can tell the merchant: a
// refusal (a dictionary whose "code" is not 100000) as a SuccessBaseModel carrying the server's message, anything
// else unusable as the empty dictionary.

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWGiftClient : public platform::Object {
    PLATFORM_CLASS(ZPWGiftClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/coupon/list/business" -> array of ZPWGiftUsedModel from the "resultCode" array (a success
    // whose payload is not an array is an empty page).
    virtual AnswerSignal clientRequestGiftListData(const platform::Value& params);
    // POST "manager/index.php?mod=coupon&act=use" -> ZPWGiftCheckModel from the whole answer, or the empty
    // dictionary. Nothing in the app sends it.
    virtual AnswerSignal clientRequestgiftCheckData(const platform::Value& params);
    // POST "marketing/coupon/del" -> ZPWGiftCheckModel from the whole answer, or the empty dictionary.
    virtual AnswerSignal clientRequestDelete(const platform::Value& params);
};
