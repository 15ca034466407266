#pragma once
// Requests of the published box and of ad management. Each returns a cold signal with the typed answer
// (common/AnswerEnvelope): a success's model, the server's refusal with its message, or unusable for an answer that
// is not an object; a transport failure is the signal's error.

#include "common/Answer.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWADModel.h"
#include "marketing/ZPWBoxInfoModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWADManageClient : public platform::Object {
    PLATFORM_CLASS(ZPWADManageClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // GET "marketing/ad/detail/business" -> ZPWBoxInfoModel.
    virtual AnswerSignal<ZPWBoxInfoModel> clientRequestBoxInfo(const platform::Value& params);
    // GET "marketing/ad/detail/business" -> the page of ZPWADManageModel from the "resultCode" array (a success
    // whose payload is not an array is an empty page).
    virtual AnswerSignal<Page<ZPWADManageModel>> clientRequestADManageData(const platform::Value& params);
    // POST "manager/index.php?mod=store&act=update" -> ZPWADModel.
    virtual AnswerSignal<ZPWADModel> clientRequestADSubmitData(const platform::Value& params);
    // POST "marketing/ad/revoke" -> ZPWADModel.
    virtual AnswerSignal<ZPWADModel> clientRequestStopSend(const platform::Value& params);
    // GET "manager/index.php?mod=advertising&act=del" -> ZPWADModel.
    virtual AnswerSignal<ZPWADModel> clientRequestDeleteADData(const platform::Value& params);
    // GET "manager/index.php?mod=advertising&act=detail" -> the decoded dictionary of a success as it is.
    virtual AnswerSignal<platform::Value> clientRequestADEditingData(const platform::Value& params);
};
