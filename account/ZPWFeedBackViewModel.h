#pragma once
// View model of the feedback screen: sends the form through the feedback service, keeps a successful answer in
// `model` and announces it with null on updatedContentSignal. A refusal goes to errorSignal as ServerMessage::refusal
// of the server's message, a transport failure with the error; an answer
// that is not a feedback model goes to errorSignal with none, so that the screen waiting with its overlay always
// hears the end of the request.

#include <memory>

#include "account/ZPWFeedBackModel.h"
#include "account/ZPWFeedBackService.h"
#include "common/BaseViewModel.h"

class ZPWFeedBackViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWFeedBackViewModel, BaseViewModel)

public:
    ZPWFeedBackViewModel();

    // Sends {token, content, tel, type} as given.
    void requestFeedBackData(const platform::Value& params);

    const std::shared_ptr<ZPWFeedBackService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWFeedBackService> service) { service_ = std::move(service); }
    // The last answer; none until the first one.
    const std::shared_ptr<ZPWFeedBackModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ZPWFeedBackModel> model) { model_ = std::move(model); }

private:
    std::shared_ptr<ZPWFeedBackService> service_;
    std::shared_ptr<ZPWFeedBackModel> model_;
};
