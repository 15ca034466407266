#pragma once
// The cash application request: POST "manager/index.php?mod=advance&act=add" with the caller's parameters, mapped
// to a ZPWADModel of a success, the server's refusal with its message, or unusable for an answer that is not an
// object (common/AnswerEnvelope).

#include "common/Answer.h"
#include "marketing/ZPWADModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWADApplyCashClient : public platform::Object {
    PLATFORM_CLASS(ZPWADApplyCashClient, platform::Object)

public:
    virtual ~ZPWADApplyCashClient() = default;
    virtual AnswerSignal<ZPWADModel> clientRequestApplyCash(const platform::Value& params);
};
