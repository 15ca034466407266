#pragma once
// A second account view model that nothing creates: only its service.

#include <memory>

#include "account/ZPWMyAccountService.h"
#include "common/BaseViewModel.h"

class ZPWMallMyAccountViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWMallMyAccountViewModel, BaseViewModel)

public:
    ZPWMallMyAccountViewModel() : myAccountService_(std::make_shared<ZPWMyAccountService>()) {}

    const std::shared_ptr<ZPWMyAccountService>& myAccountService() const { return myAccountService_; }

private:
    std::shared_ptr<ZPWMyAccountService> myAccountService_;
};
