#include "app/ZPWRootService.h"

ZPWRootService::ZPWRootService() : rootClient_(std::make_shared<ZPWRootClient>()) {}

AnswerSignal<ZPWRootModel> ZPWRootService::serviceCheckVersion(const platform::Value& params) {
    // Without a client the service answers one unusable answer, which the view model drops.
    if (!rootClient_) return noClientAnswer<ZPWRootModel>();
    return rootClient_->clientRequestCheckVersion(params);
}
