#pragma once
// View model of the spread statistics: the last statistics answer (brand, counts, chart points and the ad whose
// readers are listed) and the pages of readers loaded so far with their paging (its inputs: refresh, reload,
// load-more), shared with the other list screens.
//
// Refusals and unusable answers are failures (on errorSignal, with ServerMessage::refusal) and change nothing: a
// refused statistics answer sends no "Marketing", so no reader list is asked for without an ad.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/BaseViewModel.h"
#include "common/ListPager.h"
#include "marketing/ZPWMarketingDetailModel.h"
#include "marketing/ZPWMarketingModel.h"
#include "marketing/ZPWMarketingService.h"

class ZPWMarketingViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWMarketingViewModel, BaseViewModel)

public:
    static constexpr const char* kMarketingTag = "Marketing";
    static constexpr const char* kSendPacketTag = "SendPacket";
    using Rows = std::vector<std::shared_ptr<ZPWMarketingDetailModel>>;
    using Pager = ListPager<std::shared_ptr<ZPWMarketingDetailModel>>;
    // The reader request always asks for ten rows.
    static constexpr const char* kReaderPageSize = "10";

    ZPWMarketingViewModel();

    // The statistics: a ZPWMarketingModel becomes `model` (its adId copied) and "Marketing" is sent on
    // updatedContentSignal. A transport failure sends none on errorSignal.
    void requestMarketingData(const platform::Value& params);
    // The reader list's inputs; each answer that changes the rows sends "SendPacket". A stale answer does
    // nothing; a live transport failure sends none on errorSignal.
    // Pull-down: page 1, which replaces `dataSource`.
    void refresh();
    // The pages shown so far again (page 1 before any), replacing the rows once all have come.
    void reload();
    // Load-more: the page after the last one that brought rows; nothing while a request is under way.
    void loadMore();
    // The screen's refresh controls and overlay handlers (see ListPaging::Controls).
    void attachListControls(ListPaging::Controls controls) { pager_.attach(std::move(controls)); }

    const std::shared_ptr<ZPWMarketingService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWMarketingService> service) { service_ = std::move(service); }
    // The page the list stands on: the last one that brought rows (1 before any).
    std::int64_t pageNO() const { return std::max(ListPaging::kFirstPage, pager_.loadedPage()); }
    // Kept for the record; the reader request always asks for ten rows.
    std::int64_t pageSize() const { return pageSize_; }
    void setPageSize(std::int64_t size) { pageSize_ = size; }
    bool isReadCountTag() const { return isReadCountTag_; }
    void setIsReadCountTag(bool tag) { isReadCountTag_ = tag; }
    std::int64_t adId() const { return adId_; }
    void setAdId(std::int64_t adId) { adId_ = adId; }
    const std::shared_ptr<ZPWMarketingDetailModel>& detailModel() const { return detailModel_; }
    void setDetailModel(std::shared_ptr<ZPWMarketingDetailModel> model) { detailModel_ = std::move(model); }
    const std::shared_ptr<ZPWMarketingModel>& model() const { return model_; }
    void setModel(std::shared_ptr<ZPWMarketingModel> model) { model_ = std::move(model); }
    const platform::Value::Array& dataArray() const { return dataArray_; }
    const Rows& dataSource() const { return pager_.rows(); }
    const Pager& pager() const { return pager_; }

private:
    // Sends the reader request for the page of `request`: token, adId, pageSize "10" and pageNumber.
    void requestSendPacketData(const ListPaging::Request& request);

    std::shared_ptr<ZPWMarketingService> service_;
    std::int64_t pageSize_ = 100;
    bool isReadCountTag_ = false;
    std::int64_t adId_ = 0;
    std::shared_ptr<ZPWMarketingDetailModel> detailModel_;
    std::shared_ptr<ZPWMarketingModel> model_;
    platform::Value::Array dataArray_;
    Pager pager_;
};
