#pragma once
// The version-check request: GET "base/appversion" through the request helper, the answer mapped to a ZPWRootModel
// (an answer that is not a JSON object becomes the empty dictionary; a transport failure is the signal's error).

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWRootClient : public platform::Object {
    PLATFORM_CLASS(ZPWRootClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;

    // {versionName, version} -> ZPWRootModel. Virtual so that tests can stand in for it.
    virtual AnswerSignal clientRequestCheckVersion(const platform::Value& params);
};
