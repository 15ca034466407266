#pragma once
// View model of the sign-up list: the pages of sign-ups loaded so far, the last verify answer, and the paging
// state shared with the other list screens.
//
// A list answer counts only while its request is live in the pager: a refresh drops the answers of the requests
// before it. Refusals and unusable answers are failures (on errorSignal, with ServerMessage::refusal) and leave
// the rows as they are.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/BaseViewModel.h"
#include "common/ListPager.h"
#include "marketing/ZPWGiftCheckModel.h"
#include "marketing/ZPWGiftService.h"
#include "marketing/ZPWGiftUsedModel.h"

class ZPWGiftUsedViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWGiftUsedViewModel, BaseViewModel)

public:
    static constexpr const char* kGiftUsedTag = "GiftUsed";
    using Rows = std::vector<std::shared_ptr<ZPWGiftUsedModel>>;

    ZPWGiftUsedViewModel();

    // The list page that `request` asks for, with the caller's parameters. Page 1 replaces the rows, a later page
    // appends; then "GiftUsed" on updatedContentSignal. A stale answer does nothing.
    void requestGiftListData(const platform::Value& params, const ListPager::Request& request);
    // Verify: a ZPWGiftCheckModel answer becomes `model` and null is sent on updatedContentSignal; any other
    // answer is a failure on errorSignal, so the screen never waits on it.
    void requestDeleteGift(const platform::Value& params);
    // The coupon-use request, handled as the verify. Nothing in the app sends it.
    void requestGiftCheckData(const platform::Value& params);

    // Verify and coupon-use requests still under way.
    int checksUnderWay() const { return checksUnderWay_; }
    // Whether any request of this view model is still under way.
    bool isBusy() const { return pager_.isLoading() || checksUnderWay_ > 0; }

    const std::shared_ptr<ZPWGiftService>& giftService() const { return giftService_; }
    void setGiftService(std::shared_ptr<ZPWGiftService> service) { giftService_ = std::move(service); }
    const Rows& giftArray() const { return giftArray_; }
    void setGiftArray(Rows rows) { giftArray_ = std::move(rows); }
    const std::shared_ptr<ZPWGiftCheckModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ZPWGiftCheckModel> model) { model_ = std::move(model); }
    std::int64_t pageNO() const { return pageNO_; }
    void setPageNO(std::int64_t page) { pageNO_ = page; }
    std::int64_t pageSize() const { return pageSize_; }
    void setPageSize(std::int64_t size) { pageSize_ = size; }
    ListPager& pager() { return pager_; }

private:
    void requestCheck(const platform::signals::Signal<platform::Value>& signal);

    std::shared_ptr<ZPWGiftService> giftService_;
    Rows giftArray_;
    std::shared_ptr<ZPWGiftCheckModel> model_;
    std::int64_t pageNO_ = 1;
    std::int64_t pageSize_ = 10;
    ListPager pager_;
    int checksUnderWay_ = 0;
};
