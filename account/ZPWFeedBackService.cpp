/*
 * Forwards to the client; with no client set, the caller gets noClientAnswer instead of a request.
 */
#include "account/ZPWFeedBackService.h"

ZPWFeedBackService::ZPWFeedBackService() : client_(std::make_shared<ZPWFeedBackClient>()) {}

AnswerSignal<ZPWFeedBackModel> ZPWFeedBackService::serviceRequestFeedBackData(const platform::Value& params) {
    return client_ ? client_->clientRequestFeedBackData(params) : noClientAnswer<ZPWFeedBackModel>();
}
