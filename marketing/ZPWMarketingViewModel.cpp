#include "marketing/ZPWMarketingViewModel.h"

#include "common/ServerMessage.h"
#include "common/ZPWUserInfoManagerShared.h"

#include <string>

using platform::Value;

ZPWMarketingViewModel::ZPWMarketingViewModel() : service_(std::make_shared<ZPWMarketingService>()) {}

void ZPWMarketingViewModel::requestMarketingData(const Value& params) {
    if (!service_) return;
    subscribeRequest<ZPWMarketingViewModel>(
        service_->servceMarketingServiceData(params),
        [](ZPWMarketingViewModel& self, const Answer<ZPWMarketingModel>& answer) {
            const auto* model = answer.value();
            if (!model) {
                // An unusable answer is a refusal with nothing to say (the busy tip).
                if (!self.sendRefusal(answer)) self.sendError(ServerMessage::refusal(std::nullopt));
                return;
            }
            self.adId_ = (*model)->adId;
            self.model_ = *model;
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
    subscribePage<ZPWMarketingViewModel>(
        service_->servceSendPacketServiceData(Value(std::move(params))), &ZPWMarketingViewModel::pager_, request,
        [](ZPWMarketingViewModel& self) { self.sendContent(Value(kSendPacketTag)); },
        [](ZPWMarketingViewModel& self, const ListFailure& failure) {
            // A transport failure shows the busy tip, which an empty failure means.
            self.sendError(failure.refused ? std::optional(failure.error) : std::nullopt);
        });
}
