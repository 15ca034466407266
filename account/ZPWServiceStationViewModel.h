#pragma once
// View model of the service-station screen: sends the authorisation code and keeps a successful
// answer in `serviceStationModel`, announced with null. A refusal goes to errorSignal as ServerMessage::refusal of
// the server's message, a transport failure with the error; an answer that
// is not a station answer goes there with none, so the screen waiting with its overlay always hears the end.

#include <memory>

#include "account/ZPWLoginService.h"
#include "account/ZPWServiceStationModel.h"
#include "common/BaseViewModel.h"

class ZPWServiceStationViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWServiceStationViewModel, BaseViewModel)

public:
    ZPWServiceStationViewModel();

    // {token, authCode}
    void requestServiceStationCode(const platform::Value& params);

    const std::shared_ptr<ZPWLoginService>& loginService() const { return loginService_; }
    void setLoginService(std::shared_ptr<ZPWLoginService> service) { loginService_ = std::move(service); }
    const std::shared_ptr<ZPWServiceStationModel>& serviceStationModel() const { return serviceStationModel_; }
    void setServiceStationModel(std::shared_ptr<ZPWServiceStationModel> model) {
        serviceStationModel_ = std::move(model);
    }

private:
    std::shared_ptr<ZPWLoginService> loginService_;
    std::shared_ptr<ZPWServiceStationModel> serviceStationModel_;
};
