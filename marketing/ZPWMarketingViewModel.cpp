#include "marketing/ZPWMarketingViewModel.h"

#include "common/ServerMessage.h"
#include "common/ZPWUserInfoManagerShared.h"

#include <string>

using platform::Value;

namespace {

// The message of a refusal that the client passed on (a SuccessBaseModel); none for an unusable answer.
platform::mapping::Text refusalMessage(const Value& value) {
    if (auto refused = value.objectAs<SuccessBaseModel>()) return refused->message;
    return std::nullopt;
}

}  // namespace

ZPWMarketingViewModel::ZPWMarketingViewModel() : service_(std::make_shared<ZPWMarketingService>()) {}

void ZPWMarketingViewModel::requestMarketingData(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWMarketingViewModel>(
        service_->servceMarketingServiceData(params),
        [](ZPWMarketingViewModel& self, const Value& value) {
            auto model = value.objectAs<ZPWMarketingModel>();
            if (!model) {
                self.sendError(ServerMessage::refusal(refusalMessage(value)));
                return;
            }
            self.adId_ = model->adId;
            self.model_ = std::move(model);
            self.sendContent(Value(kMarketingTag));
        },
        [](ZPWMarketingViewModel& self, const platform::Error&) { self.sendError(std::nullopt); });
}

void ZPWMarketingViewModel::refresh() { requestSendPacketData(pager_.refresh()); }

void ZPWMarketingViewModel::reload() {
    for (const auto& request : pager_.reload()) requestSendPacketData(request);
}

void ZPWMarketingViewModel::loadMore() {
    if (const auto request = pager_.loadMore()) requestSendPacketData(*request);
}

void ZPWMarketingViewModel::requestSendPacketData(const ListPaging::Request& request) {
    if (!service_) {
        pager_.receiveFailure(request);
        return;
    }
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["adId"] = Value(adId_ == 0 ? std::string() : std::to_string(adId_));
    params["pageSize"] = Value(kReaderPageSize);
    params["pageNumber"] = Value(static_cast<long long>(request.page));
    subscribeRequest<ZPWMarketingViewModel>(
        service_->servceSendPacketServiceData(Value(std::move(params))),
        [request](ZPWMarketingViewModel& self, const Value& value) {
            if (!value.isArray()) {
                if (self.pager_.receiveFailure(request))
                    self.sendError(ServerMessage::refusal(refusalMessage(value)));
                return;
            }
            Rows rows;
            for (const auto& element : *value.array())
                if (auto row = element.objectAs<ZPWMarketingDetailModel>()) rows.push_back(std::move(row));
            if (!self.pager_.receiveRows(request, std::move(rows))) return;
            self.sendContent(Value(kSendPacketTag));
        },
        [request](ZPWMarketingViewModel& self, const platform::Error&) {
            if (self.pager_.receiveFailure(request)) self.sendError(std::nullopt);
        });
}
