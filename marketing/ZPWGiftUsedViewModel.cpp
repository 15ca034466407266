#include "marketing/ZPWGiftUsedViewModel.h"

#include "common/ServerMessage.h"
#include "common/ZPWUserInfoManagerShared.h"

#include <utility>

using platform::Value;

namespace {

// The message of a refusal that the client passed on (a SuccessBaseModel); none for an unusable answer.
platform::mapping::Text refusalMessage(const Value& value) {
    if (auto refused = value.objectAs<SuccessBaseModel>()) return refused->message;
    return std::nullopt;
}

}  // namespace

ZPWGiftUsedViewModel::ZPWGiftUsedViewModel() : giftService_(std::make_shared<ZPWGiftService>()) {}

void ZPWGiftUsedViewModel::refresh() { requestGiftListData(pager_.refresh()); }

void ZPWGiftUsedViewModel::reload() {
    for (const auto& request : pager_.reload()) requestGiftListData(request);
}

void ZPWGiftUsedViewModel::loadMore() {
    if (const auto request = pager_.loadMore()) requestGiftListData(*request);
}

void ZPWGiftUsedViewModel::requestGiftListData(const ListPaging::Request& request) {
    if (!giftService_) {
        pager_.receiveFailure(request);
        return;
    }
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["pageSize"] = Value(static_cast<long long>(pageSize_));
    params["pageNumber"] = Value(static_cast<long long>(request.page));
    subscribeRequest<ZPWGiftUsedViewModel>(
        giftService_->serviceRequestGiftListData(Value(std::move(params))),
        [request](ZPWGiftUsedViewModel& self, const Value& value) {
            if (!value.isArray()) {
                if (self.pager_.receiveFailure(request))
                    self.sendError(ServerMessage::refusal(refusalMessage(value)));
                return;
            }
            Rows rows;
            for (const auto& element : *value.array())
                if (auto row = element.objectAs<ZPWGiftUsedModel>()) rows.push_back(std::move(row));
            if (!self.pager_.receiveRows(request, std::move(rows))) return;
            self.sendContent(Value(kGiftUsedTag));
        },
        [request](ZPWGiftUsedViewModel& self, const platform::Error& error) {
            if (self.pager_.receiveFailure(request)) self.sendError(error);
        });
}

void ZPWGiftUsedViewModel::requestDeleteGift(const Value& params, std::shared_ptr<ZPWGiftUsedModel> row) {
    if (giftService_) requestCheck(giftService_->serviceRequestDeleteGift(params), std::move(row));
}

void ZPWGiftUsedViewModel::requestGiftCheckData(const Value& params) {
    if (giftService_) requestCheck(giftService_->serviceRequestGiftCheckData(params), nullptr);
}

bool ZPWGiftUsedViewModel::removeVerifiedRow() {
    if (!verifiedRow_) return false;
    const auto gone = std::exchange(verifiedRow_, nullptr);
    // The same entry, or the same sign-up in rows reloaded since the verify was sent.
    return pager_.removeRowsIf([&](const std::shared_ptr<ZPWGiftUsedModel>& row) {
        return row == gone || (row && gone->couponId && row->couponId == gone->couponId);
    });
}

void ZPWGiftUsedViewModel::requestCheck(const platform::signals::Signal<Value>& signal,
                                        std::shared_ptr<ZPWGiftUsedModel> row) {
    ++checksUnderWay_;
    subscribeRequest<ZPWGiftUsedViewModel>(
        signal,
        [row](ZPWGiftUsedViewModel& self, const Value& value) {
            --self.checksUnderWay_;
            auto model = value.objectAs<ZPWGiftCheckModel>();
            if (!model) {
                self.sendError(ServerMessage::refusal(std::nullopt));
                return;
            }
            self.model_ = std::move(model);
            self.verifiedRow_ = row;
            self.sendContent(Value());
        },
        [](ZPWGiftUsedViewModel& self, const platform::Error& error) {
            --self.checksUnderWay_;
            self.sendError(error);
        });
}
