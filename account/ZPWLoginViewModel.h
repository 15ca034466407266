#pragma once
// View model of the welcome screen: how its back action leaves (`loginStyle`) and the type handed on to the login
// and registration screens it opens (`type`; 0 also makes the register button exist).

#include <cstdint>
#include <memory>

#include "account/ZPWLoginService.h"
#include "common/BaseViewModel.h"

class ZPWLoginViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWLoginViewModel, BaseViewModel)

public:
    ZPWLoginViewModel(std::int64_t loginStyle, std::int64_t type);
    static std::shared_ptr<ZPWLoginViewModel> initWithStyle(std::int64_t loginStyle, std::int64_t type) {
        return std::make_shared<ZPWLoginViewModel>(loginStyle, type);
    }

    // 1 = dismiss (presented), 0 = pop (pushed), anything else = the back action does nothing.
    std::int64_t loginStyle() const { return loginStyle_; }
    void setLoginStyle(std::int64_t style) { loginStyle_ = style; }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t type) { type_ = type; }
    const std::shared_ptr<ZPWLoginService>& loginService() const { return loginService_; }
    void setLoginService(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }

private:
    std::int64_t loginStyle_ = 0;
    std::int64_t type_ = 0;
    std::shared_ptr<ZPWLoginService> loginService_;
};
