#include "account/ZPWSettingViewModel.h"

using platform::Value;

ZPWSettingViewModel::ZPWSettingViewModel() : myAccountService_(std::make_shared<ZPWMyAccountService>()) {}

void ZPWSettingViewModel::requestLogout() {
    if (!myAccountService_) return;
    subscribeRequest<ZPWSettingViewModel>(
        myAccountService_->serviceRequestLogout(),
        [](ZPWSettingViewModel& self, const Answer<ZPWLogoutModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // Not a logout answer: the request is over all the same, so the screen must not keep waiting.
                if (!self.sendRefusal(answer)) self.sendError(std::nullopt);
                return;
            }
            self.logoutModel_ = *model;
            self.sendContent(Value());
        },
        [](ZPWSettingViewModel& self, const platform::Error& error) { self.sendError(error); });
}
