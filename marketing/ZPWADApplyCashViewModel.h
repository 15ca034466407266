#pragma once
// View model of a cash application: a successful ZPWADModel answer is kept in `adModel` and announced with null;
// a refusal goes to errorSignal as ServerMessage::refusal; unusable answers are ignored; transport failures go to
// errorSignal.
// Nothing in the app creates this view model; it is kept as the app was designed.

#include <memory>

#include "common/BaseViewModel.h"
#include "marketing/ZPWADApplyCashService.h"
#include "marketing/ZPWADModel.h"

class ZPWADApplyCashViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWADApplyCashViewModel, BaseViewModel)

public:
    ZPWADApplyCashViewModel();
    void applyCash(const platform::Value& params);

    const std::shared_ptr<ZPWADApplyCashService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWADApplyCashService> service) { service_ = std::move(service); }
    const std::shared_ptr<ZPWADModel>& adModel() const { return adModel_; }
    void setAdModel(std::shared_ptr<ZPWADModel> model) { adModel_ = std::move(model); }

private:
    std::shared_ptr<ZPWADApplyCashService> service_;
    std::shared_ptr<ZPWADModel> adModel_;
};
