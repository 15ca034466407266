#pragma once
// View model of the published-box screen: asks for the box and keeps the last box answer in `dataModel`.

#include <memory>

#include "common/BaseViewModel.h"
#include "marketing/ZPWADManageService.h"
#include "marketing/ZPWBoxInfoModel.h"

class ZPWBoxInfoViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWBoxInfoViewModel, BaseViewModel)

public:
    ZPWBoxInfoViewModel();

    // Sends the box request with the caller's parameters ({"token": ...}). A successful box answer is stored in
    // dataModel and announced with null on updatedContentSignal; a refusal goes to errorSignal as
    // ServerMessage::refusal of the server's message, an unusable answer with nothing, a transport failure with
    // the error.
    void requestBoxInfo(const platform::Value& params);

    const std::shared_ptr<ZPWADManageService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWADManageService> service) { service_ = std::move(service); }
    const std::shared_ptr<ZPWBoxInfoModel>& dataModel() const { return dataModel_; }
    void setDataModel(std::shared_ptr<ZPWBoxInfoModel> model) { dataModel_ = std::move(model); }

private:
    std::shared_ptr<ZPWADManageService> service_;
    std::shared_ptr<ZPWBoxInfoModel> dataModel_;
};
