#pragma once
// View model of the home tab. It holds the service and the table of the nine grid entries (filled only by
// loadButtonData, which the unused grid screen path calls); the home tab sends no request.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ZPWCheckLoginStateModel.h"
#include "common/BaseViewModel.h"
#include "marketing/ButtonModel.h"
#include "marketing/ZPWHomeService.h"

class ZPWHomeViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWHomeViewModel, BaseViewModel)

public:
    ZPWHomeViewModel() : homeService_(std::make_shared<ZPWHomeService>()) {}

    // Empties buttonArray and fills it with the nine grid entries in order.
    void loadButtonData();

    const std::shared_ptr<ZPWHomeService>& homeService() const { return homeService_; }
    std::vector<std::shared_ptr<ButtonModel>>& buttonArray() { return buttonArray_; }
    platform::Value::Dictionary& authDict() { return authDict_; }
    const std::shared_ptr<ZPWCheckLoginStateModel>& checkModel() const { return checkModel_; }
    void setCheckModel(std::shared_ptr<ZPWCheckLoginStateModel> model) { checkModel_ = std::move(model); }
    const std::optional<std::string>& chooseStoreID() const { return chooseStoreID_; }
    void setChooseStoreID(std::optional<std::string> id) { chooseStoreID_ = std::move(id); }

private:
    std::shared_ptr<ZPWHomeService> homeService_;
    std::vector<std::shared_ptr<ButtonModel>> buttonArray_;
    platform::Value::Dictionary authDict_;
    std::shared_ptr<ZPWCheckLoginStateModel> checkModel_;
    std::optional<std::string> chooseStoreID_;
};
