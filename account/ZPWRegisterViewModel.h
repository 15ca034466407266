#pragma once
// View model of the registration screen: the two-step SMS-code exchange (ZPWSmsCodeViewModel, a code sent
// announced with "registerCode") and the registration itself.
//
// A successful registration is kept in `registeredModel` and announced with null. errorSignal carries only the
// registration's own failure: its refusal (ServerMessage::refusal of the server's message), the transport error,
// or none for an answer that is not a registration answer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "account/ZPWRegisteredModel.h"
#include "account/ZPWSmsCodeViewModel.h"
#include "common/ZPWLoginModel.h"

class ZPWRegisterViewModel : public ZPWSmsCodeViewModel {
    PLATFORM_CLASS(ZPWRegisterViewModel, ZPWSmsCodeViewModel)

public:
    static constexpr const char* kRegisterCodeTag = "registerCode";

    explicit ZPWRegisterViewModel(std::int64_t sType = 0);
    static std::shared_ptr<ZPWRegisterViewModel> initWithType(std::int64_t sType) {
        return std::make_shared<ZPWRegisterViewModel>(sType);
    }

    // {uname, mobile, passwd, code}
    void requestRegistered(const platform::Value& params);

    const std::shared_ptr<ZPWLoginModel>& loginModel() const { return loginModel_; }
    void setLoginModel(std::shared_ptr<ZPWLoginModel> model) { loginModel_ = std::move(model); }
    const std::shared_ptr<ZPWRegisteredModel>& registeredModel() const { return registeredModel_; }
    void setRegisteredModel(std::shared_ptr<ZPWRegisteredModel> model) { registeredModel_ = std::move(model); }
    std::int64_t sType() const { return sType_; }
    void setSType(std::int64_t type) { sType_ = type; }

private:
    std::shared_ptr<ZPWLoginModel> loginModel_;
    std::shared_ptr<ZPWRegisteredModel> registeredModel_;
    std::int64_t sType_ = 0;
};
