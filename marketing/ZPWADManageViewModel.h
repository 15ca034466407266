#pragma once
// View model of an ad-management list: the merchant's ad rows page by page, and the four ad actions.
//
// The list answer replaces the rows when `pageNO` is 1 at the moment it arrives and appends them otherwise (the
// caller sets `pageNO` before each request) and is announced with null, an empty page included (a refused or
// unusable list answer is an empty page). The actions keep a successful answer in `adModel` and announce "delete",
// "stop" or "submit"; the editing detail keeps the decoded dictionary of a success in `dict` and announces
// "editing". Their refusals go to errorSignal as ServerMessage::refusal; their unusable answers are ignored;
// transport failures go to errorSignal.
// Nothing in the app creates this view model (no screen shows the ad lists); it is kept as the app was designed.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/BaseViewModel.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWADManageService.h"
#include "marketing/ZPWADModel.h"

class ZPWADManageViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWADManageViewModel, BaseViewModel)

public:
    static constexpr const char* kDeleteTag = "delete";
    static constexpr const char* kStopTag = "stop";
    static constexpr const char* kSubmitTag = "submit";
    static constexpr const char* kEditingTag = "editing";

    ZPWADManageViewModel();

    void requestADManage(const platform::Value& params);
    void requestDeleteAD(const platform::Value& params);
    void requestStopSendAD(const platform::Value& params);
    void requestSubmitAD(const platform::Value& params);
    void requestEditingAD(const platform::Value& params);

    const std::shared_ptr<ZPWADManageService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWADManageService> service) { service_ = std::move(service); }
    const std::shared_ptr<ZPWADManageViewModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ZPWADManageViewModel> model) { model_ = std::move(model); }
    const std::shared_ptr<ZPWADModel>& adModel() const { return adModel_; }
    void setAdModel(std::shared_ptr<ZPWADModel> model) { adModel_ = std::move(model); }
    std::int64_t pageNO() const { return pageNO_; }
    void setPageNO(std::int64_t page) { pageNO_ = page; }
    const std::vector<std::shared_ptr<ZPWADManageModel>>& dataArray() const { return dataArray_; }
    const platform::Value& dict() const { return dict_; }
    bool isHistoryTag() const { return isHistoryTag_; }
    void setIsHistoryTag(bool history) { isHistoryTag_ = history; }

private:
    // One ad action: a ZPWADModel answer is kept and announced with `tag`.
    void requestAction(const AnswerSignal<ZPWADModel>& signal, const char* tag);

    std::shared_ptr<ZPWADManageService> service_;
    std::shared_ptr<ZPWADManageViewModel> model_;
    std::shared_ptr<ZPWADModel> adModel_;
    std::int64_t pageNO_ = 1;
    std::vector<std::shared_ptr<ZPWADManageModel>> dataArray_;
    platform::Value dict_;
    bool isHistoryTag_ = false;
};
