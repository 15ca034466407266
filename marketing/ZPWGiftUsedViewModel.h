#pragma once
// View model of the sign-up list: the pages of sign-ups loaded so far with their paging (its inputs: refresh,
// reload, load-more), and the verify.
//
// A list answer counts only while its request is live in the pager: a refresh or reload drops the answers of the
// requests before it. Refusals and unusable answers are failures (on errorSignal, with ServerMessage::refusal) and
// leave the rows as they are.

#include <algorithm>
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
    using Pager = ListPager<std::shared_ptr<ZPWGiftUsedModel>>;

    ZPWGiftUsedViewModel();

    // The list's inputs; each answer that changes the rows sends "GiftUsed" on updatedContentSignal.
    // Pull-down: page 1, which replaces the rows.
    void refresh();
    // Appearance and after a verify: the pages shown so far again (page 1 before any), replacing the rows once
    // all have come.
    void reload();
    // Load-more: the page after the last one that brought rows; nothing while a request is under way.
    void loadMore();
    // The screen's refresh controls and overlay handlers (see ListPaging::Controls).
    void attachListControls(ListPaging::Controls controls) { pager_.attach(std::move(controls)); }

    // Verify `row`: a ZPWGiftCheckModel answer becomes `model` (and `row` its verifiedRow) and null is sent on
    // updatedContentSignal; any other answer is a failure on errorSignal, so the screen never waits on it.
    void requestDeleteGift(const platform::Value& params, std::shared_ptr<ZPWGiftUsedModel> row = nullptr);
    // The server deleted the sign-up of the last verify answer: it leaves the rows at once, the others keep
    // their order. True when it was shown.
    bool removeVerifiedRow();
    // The coupon-use request, handled as the verify. Nothing in the app sends it.
    void requestGiftCheckData(const platform::Value& params);

    // Verify and coupon-use requests still under way.
    int checksUnderWay() const { return checksUnderWay_; }
    // Whether any request of this view model is still under way.
    bool isBusy() const { return pager_.isLoading() || checksUnderWay_ > 0; }

    const std::shared_ptr<ZPWGiftService>& giftService() const { return giftService_; }
    void setGiftService(std::shared_ptr<ZPWGiftService> service) { giftService_ = std::move(service); }
    const Rows& giftArray() const { return pager_.rows(); }
    const std::shared_ptr<ZPWGiftCheckModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ZPWGiftCheckModel> model) { model_ = std::move(model); }
    // The sign-up whose verify answered last (none for a coupon-use answer).
    const std::shared_ptr<ZPWGiftUsedModel>& verifiedRow() const { return verifiedRow_; }
    const Pager& pager() const { return pager_; }
    // The page the list stands on: the last one that brought rows (1 before any).
    std::int64_t pageNO() const { return std::max(ListPaging::kFirstPage, pager_.loadedPage()); }
    std::int64_t pageSize() const { return pageSize_; }
    void setPageSize(std::int64_t size) { pageSize_ = size; }

private:
    // Sends the list request for the page of `request`: token, pageSize and pageNumber.
    void requestGiftListData(const ListPaging::Request& request);
    void requestCheck(const AnswerSignal<ZPWGiftCheckModel>& signal, std::shared_ptr<ZPWGiftUsedModel> row);

    std::shared_ptr<ZPWGiftService> giftService_;
    std::shared_ptr<ZPWGiftCheckModel> model_;
    std::shared_ptr<ZPWGiftUsedModel> verifiedRow_;
    std::int64_t pageSize_ = 10;
    Pager pager_;
    int checksUnderWay_ = 0;
};
