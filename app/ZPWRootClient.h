#pragma once
// The version-check request: GET "base/appversion" through the request helper, the answer mapped to a ZPWRootModel
// of a success, the server's refusal with its message, or unusable for an answer that is not a JSON object
// (common/AnswerEnvelope); a transport failure is the signal's error.

#include "app/ZPWRootModel.h"
#include "common/Answer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWRootClient : public platform::Object {
    PLATFORM_CLASS(ZPWRootClient, platform::Object)

public:
    // {versionName, version} -> ZPWRootModel. Virtual so that tests can stand in for it.
    virtual AnswerSignal<ZPWRootModel> clientRequestCheckVersion(const platform::Value& params);
};
