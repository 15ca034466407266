#pragma once
// The cash application request: POST "manager/index.php?mod=advance&act=add" with the caller's parameters, mapped
// to a ZPWADModel (an answer that is not an object becomes the empty dictionary).

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWADApplyCashClient : public platform::Object {
    PLATFORM_CLASS(ZPWADApplyCashClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    virtual ~ZPWADApplyCashClient() = default;
    virtual AnswerSignal clientRequestApplyCash(const platform::Value& params);
};
