#include "account/ZPWStartLoginViewModel.h"

using platform::Value;

ZPWStartLoginViewModel::ZPWStartLoginViewModel(std::int64_t sType)
    : loginService_(std::make_shared<ZPWLoginService>()), sType_(sType) {}

void ZPWStartLoginViewModel::requestLogin(const Value& params, bool isSaveInfo) {
    if (!loginService_) return;
    subscribeRequest<ZPWStartLoginViewModel>(
        loginService_->serviceRequestLogin(params, isSaveInfo),
        [](ZPWStartLoginViewModel& self, const Answer<ZPWLoginModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // Not a login answer: the request is over all the same, so the screen must not keep waiting.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.loginModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWStartLoginViewModel& self, const platform::Error& error) { self.sendError(error); });
}
