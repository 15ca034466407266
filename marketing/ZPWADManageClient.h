#pragma once
// Requests of the published box and of ad management. Each returns a cold signal with the mapped answer; a transport
// failure is the signal's error.

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWADManageClient : public platform::Object {
    PLATFORM_CLASS(ZPWADManageClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/ad/detail/business" -> ZPWBoxInfoModel, or the empty dictionary.
    virtual AnswerSignal clientRequestBoxInfo(const platform::Value& params);
    // GET "marketing/ad/detail/business" -> array of ZPWADManageModel from "resultCode" when "code" is 100000,
    // otherwise the empty array.
    virtual AnswerSignal clientRequestADManageData(const platform::Value& params);
    // POST "manager/index.php?mod=store&act=update" -> ZPWADModel, or the empty dictionary.
    virtual AnswerSignal clientRequestADSubmitData(const platform::Value& params);
    // POST "marketing/ad/revoke" -> ZPWADModel, or the empty dictionary.
    virtual AnswerSignal clientRequestStopSend(const platform::Value& params);
    // GET "manager/index.php?mod=advertising&act=del" -> ZPWADModel, or the empty dictionary.
    virtual AnswerSignal clientRequestDeleteADData(const platform::Value& params);
    // GET "manager/index.php?mod=advertising&act=detail" -> the decoded answer, unchanged.
    virtual AnswerSignal clientRequestADEditingData(const platform::Value& params);
};
