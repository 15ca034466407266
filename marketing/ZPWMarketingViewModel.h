#pragma once
// View model of the spread statistics: the last statistics answer (brand, counts, chart points and the ad whose
// readers are listed) and the pages of readers loaded so far, with the paging state shared with the other list
// screens.
//
// Refusals and unusable answers are failures (on errorSignal, with ServerMessage::refusal) and change nothing: a
// refused statistics answer sends no "Marketing", so no reader list is asked for without an ad.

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

    ZPWMarketingViewModel();

    // The statistics: a ZPWMarketingModel becomes `model` (its adId copied) and "Marketing" is sent on
    // updatedContentSignal. A transport failure sends none on errorSignal.
    void requestMarketingData(const platform::Value& params);
    // The reader page that `request` asks for: page 1 replaces `dataSource`, a later page appends; then
    // "SendPacket". A stale answer does nothing; a live transport failure sends none on errorSignal.
    void requestSendPacketData(const platform::Value& params, const ListPager::Request& request);

    const std::shared_ptr<ZPWMarketingService>& service() const { return service_; }
    void setService(std::shared_ptr<ZPWMarketingService> service) { service_ = std::move(service); }
    std::int64_t pageNO() const { return pageNO_; }
    void setPageNO(std::int64_t page) { pageNO_ = page; }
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
    const Rows& dataSource() const { return dataSource_; }
    void setDataSource(Rows rows) { dataSource_ = std::move(rows); }
    ListPager& pager() { return pager_; }

private:
    std::shared_ptr<ZPWMarketingService> service_;
    std::int64_t pageNO_ = 1;
    std::int64_t pageSize_ = 100;
    bool isReadCountTag_ = false;
    std::int64_t adId_ = 0;
    std::shared_ptr<ZPWMarketingDetailModel> detailModel_;
    std::shared_ptr<ZPWMarketingModel> model_;
    platform::Value::Array dataArray_;
    Rows dataSource_;
    ListPager pager_;
};
