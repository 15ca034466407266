#pragma once
// View model of the registration screen: the two-step SMS-code exchange and the registration itself.
//
// Announcements on updatedContentSignal: "registerCode" when the SMS answer arrived (kept in `phoneCode`);
// "smsCodeFailed" when the exchange ended without sending a code (a refused or sign-less first step, a failed or
// unusable answer to either step; `smsFailureMessage` holds the server's message when it gave one); null when the
// registration answer arrived (kept in `registeredModel`). errorSignal carries only the registration's own failure:
// the transport error, or none for an answer that is not a registration answer. So an SMS answer never ends what
// the screen shows for a registration under way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/ZPWLoginModel.h"
#include "account/ZPWLoginService.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "common/BaseViewModel.h"

class ZPWRegisterViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWRegisterViewModel, BaseViewModel)

public:
    static constexpr const char* kRegisterCodeTag = "registerCode";
    static constexpr const char* kSmsFailedTag = "smsCodeFailed";

    explicit ZPWRegisterViewModel(std::int64_t sType = 0);
    static std::shared_ptr<ZPWRegisterViewModel> initWithType(std::int64_t sType) {
        return std::make_shared<ZPWRegisterViewModel>(sType);
    }

    // {uname, mobile, passwd, code}
    void requestRegistered(const platform::Value& params);
    // {mobile}: the first SMS step; a usable sign leads to requestMobileCodeSign.
    void requestMobileCode(const platform::Value& params);
    // {mobile, sign}
    void requestMobileCodeSign(const platform::Value& params);

    const std::shared_ptr<ZPWOPhoneCodeModel>& phoneCode() const { return phoneCode_; }
    void setPhoneCode(std::shared_ptr<ZPWOPhoneCodeModel> model) { phoneCode_ = std::move(model); }
    const std::shared_ptr<ZPWLoginModel>& loginModel() const { return loginModel_; }
    void setLoginModel(std::shared_ptr<ZPWLoginModel> model) { loginModel_ = std::move(model); }
    const std::shared_ptr<ZPWRegisteredModel>& registeredModel() const { return registeredModel_; }
    void setRegisteredModel(std::shared_ptr<ZPWRegisteredModel> model) { registeredModel_ = std::move(model); }
    std::int64_t sType() const { return sType_; }
    void setSType(std::int64_t type) { sType_ = type; }
    const std::shared_ptr<ZPWLoginService>& loginService() const { return loginService_; }
    void setLoginService(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }
    const std::optional<std::string>& smsFailureMessage() const { return smsFailureMessage_; }

private:
    void smsFailed(std::optional<std::string> message);

    std::shared_ptr<ZPWOPhoneCodeModel> phoneCode_;
    std::shared_ptr<ZPWLoginModel> loginModel_;
    std::shared_ptr<ZPWRegisteredModel> registeredModel_;
    std::int64_t sType_ = 0;
    std::shared_ptr<ZPWLoginService> loginService_;
    std::optional<std::string> smsFailureMessage_;
};
