#include "marketing/ZPWGiftUsedViewModel.h"

#include "common/ServerMessage.h"

using platform::Value;

namespace {

// The message of a refusal that the client passed on (a SuccessBaseModel); none for an unusable answer.
platform::mapping::Text refusalMessage(const Value& value) {
    if (auto refused = value.objectAs<SuccessBaseModel>()) return refused->message;
    return std::nullopt;
}

}  // namespace

ZPWGiftUsedViewModel::ZPWGiftUsedViewModel() : giftService_(std::make_shared<ZPWGiftService>()) {}

void ZPWGiftUsedViewModel::requestGiftListData(const Value& params, const ListPager::Request& request) {
    if (!giftService_) return;
    subscribeRequest<ZPWGiftUsedViewModel>(
        giftService_->serviceRequestGiftListData(params),
        [request](ZPWGiftUsedViewModel& self, const Value& value) {
            if (!value.isArray()) {
                if (self.pager_.receiveFailure(request))
                    self.errorSignal().sendNext(ServerMessage::refusal(refusalMessage(value)));
                return;
            }
            Rows rows;
            for (const auto& element : *value.array())
                if (auto row = element.objectAs<ZPWGiftUsedModel>()) rows.push_back(std::move(row));
            if (!self.pager_.receiveRows(request, self.giftArray_, std::move(rows))) return;
            self.updatedContentSignal().sendNext(Value(kGiftUsedTag));
        },
        [request](ZPWGiftUsedViewModel& self, const platform::Error& error) {
            if (self.pager_.receiveFailure(request)) self.errorSignal().sendNext(error);
        });
}

void ZPWGiftUsedViewModel::requestDeleteGift(const Value& params) {
    if (giftService_) requestCheck(giftService_->serviceRequestDeleteGift(params));
}

void ZPWGiftUsedViewModel::requestGiftCheckData(const Value& params) {
    if (giftService_) requestCheck(giftService_->serviceRequestGiftCheckData(params));
}

void ZPWGiftUsedViewModel::requestCheck(const platform::signals::Signal<Value>& signal) {
    ++checksUnderWay_;
    subscribeRequest<ZPWGiftUsedViewModel>(
        signal,
        [](ZPWGiftUsedViewModel& self, const Value& value) {
            --self.checksUnderWay_;
            auto model = value.objectAs<ZPWGiftCheckModel>();
            if (!model) {
                self.errorSignal().sendNext(ServerMessage::refusal(std::nullopt));
                return;
            }
            self.model_ = std::move(model);
            self.updatedContentSignal().sendNext(Value());
        },
        [](ZPWGiftUsedViewModel& self, const platform::Error& error) {
            --self.checksUnderWay_;
            self.errorSignal().sendNext(error);
        });
}
