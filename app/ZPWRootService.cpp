#include "app/ZPWRootService.h"

ZPWRootService::ZPWRootService() : rootClient_(std::make_shared<ZPWRootClient>()) {}

ZPWRootService::AnswerSignal ZPWRootService::serviceCheckVersion(const platform::Value& params) {
    // Without a client the service answers one null value, which the view model drops.
    if (!rootClient_) return noClientAnswer();
    return rootClient_->clientRequestCheckVersion(params);
}
