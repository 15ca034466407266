#include "account/ZPWFeedBackService.h"

ZPWFeedBackService::ZPWFeedBackService() : client_(std::make_shared<ZPWFeedBackClient>()) {}

ZPWFeedBackService::AnswerSignal ZPWFeedBackService::serviceRequestFeedBackData(const platform::Value& params) {
    return client_ ? client_->clientRequestFeedBackData(params) : noClientAnswer();
}
