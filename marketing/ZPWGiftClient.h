#pragma once
// Requests of the sign-up list. Each returns the request helper's cold signal with the typed answer; a transport
// failure is the signal's error.

#include "common/Answer.h"
#include "marketing/ZPWGiftCheckModel.h"
#include "marketing/ZPWGiftUsedModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWGiftClient : public platform::Object {
    PLATFORM_CLASS(ZPWGiftClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/coupon/list/business" -> the page of ZPWGiftUsedModel from the "resultCode" array (a success
    // whose payload is not an array is an empty page); a refusal (code other than 100000) with the server's
    // message; unusable for an answer that is not an object.
    virtual AnswerSignal<Page<ZPWGiftUsedModel>> clientRequestGiftListData(const platform::Value& params);
    // POST "manager/index.php?mod=coupon&act=use" -> ZPWGiftCheckModel from the whole answer of a success, else a
    // refusal or unusable as above. Nothing in the app sends it.
    virtual AnswerSignal<ZPWGiftCheckModel> clientRequestgiftCheckData(const platform::Value& params);
    // POST "marketing/coupon/del" -> ZPWGiftCheckModel from the whole answer of a success, else a refusal or
    // unusable as above.
    virtual AnswerSignal<ZPWGiftCheckModel> clientRequestDelete(const platform::Value& params);
};
