#include "marketing/ZPWADApplyCashService.h"

ZPWADApplyCashService::ZPWADApplyCashService() : client_(std::make_shared<ZPWADApplyCashClient>()) {}

AnswerSignal<ZPWADModel> ZPWADApplyCashService::serviceApplyCash(const platform::Value& params) {
    return client_ ? client_->clientRequestApplyCash(params) : noClientAnswer<ZPWADModel>();
}
