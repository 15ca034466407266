#pragma once
// View model of the root screen: sends the version check and keeps the latest answer in `rootModel`.

#include <memory>

#include "app/ZPWRootModel.h"
#include "app/ZPWRootService.h"
#include "common/BaseViewModel.h"

class ZPWRootViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWRootViewModel, BaseViewModel)

public:
    ZPWRootViewModel();

    // Sends the version check with `params` ({versionName, version}). A successful answer is stored in rootModel
    // and announced with null on updatedContentSignal; a refusal goes to errorSignal as ServerMessage::refusal (the
    // screen shows none); an unusable answer (one that is not a JSON object) is dropped
    // without an announcement, since nothing waits on this request with an overlay; a transport failure goes to
    // errorSignal.
    void checkVersion(const platform::Value& params);

    const std::shared_ptr<ZPWRootService>& rootService() const { return rootService_; }
    void setRootService(std::shared_ptr<ZPWRootService> service) { rootService_ = std::move(service); }
    const std::shared_ptr<ZPWRootModel>& rootModel() const { return rootModel_; }
    void setRootModel(std::shared_ptr<ZPWRootModel> model) { rootModel_ = std::move(model); }

private:
    std::shared_ptr<ZPWRootService> rootService_;
    std::shared_ptr<ZPWRootModel> rootModel_;
};
