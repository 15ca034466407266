/*
 * Turns the list inputs into page requests for the gift service and hands the answers to the
 * pager, which owns the rows. Verify and coupon-use answers go through one shared handler that
 * counts the requests under way, stores the answer and remembers which row it verified.
 * removeVerifiedRow later drops that row when the screen asks for it.
 */
#include "marketing/ZPWGiftUsedViewModel.h"

#include "common/ServerMessage.h"
#include "common/ZPWUserInfoManagerShared.h"

#include <utility>

using platform::Value;

ZPWGiftUsedViewModel::ZPWGiftUsedViewModel() : giftService_(std::make_shared<ZPWGiftService>()) {}

void ZPWGiftUsedViewModel::refresh() { requestGiftListData(pager_.refresh()); }

void ZPWGiftUsedViewModel::reload() {
    for (const auto& request : pager_.reload()) requestGiftListData(request);
}

void ZPWGiftUsedViewModel::loadMore() {
    if (const auto request = pager_.loadMore()) requestGiftListData(*request);
}

void ZPWGiftUsedViewModel::requestGiftListData(const ListPaging::Request& request) {
    // If setGiftService has cleared the service, the request still ends as a failure in the pager,
    // so the pager does not keep counting it as under way.
    if (!giftService_) {
        pager_.receiveFailure(request);
        return;
    }
    Value::Dictionary params;
    params["token"] = Value(ZPWUserInfoManagerShared::sharedInstance().readToken());
    params["pageSize"] = Value(static_cast<long long>(pageSize_));
    // The page comes from the request, not from pageNO(), so each request of a reload asks for its
    // own page.
    params["pageNumber"] = Value(static_cast<long long>(request.page));
    subscribePage<ZPWGiftUsedViewModel>(
        giftService_->serviceRequestGiftListData(Value(std::move(params))), &ZPWGiftUsedViewModel::pager_, request,
        [](ZPWGiftUsedViewModel& self) { self.sendContent(Value(kGiftUsedTag)); },
        [](ZPWGiftUsedViewModel& self, const ListFailure& failure) { self.sendError(failure.error); });
}

void ZPWGiftUsedViewModel::requestDeleteGift(const Value& params, std::shared_ptr<ZPWGiftUsedModel> row) {
    if (giftService_) requestCheck(giftService_->serviceRequestDeleteGift(params), std::move(row));
}

void ZPWGiftUsedViewModel::requestGiftCheckData(const Value& params) {
    if (giftService_) requestCheck(giftService_->serviceRequestGiftCheckData(params), nullptr);
}

bool ZPWGiftUsedViewModel::removeVerifiedRow() {
    // The exchange clears the remembered row, so a second call finds nothing and returns false. A
    // coupon-use answer leaves it null too.
    if (!verifiedRow_) return false;
    const auto gone = std::exchange(verifiedRow_, nullptr);
    // The same entry, or the same sign-up in rows reloaded since the verify was sent.
    return pager_.removeRowsIf([&](const std::shared_ptr<ZPWGiftUsedModel>& row) {
        // A sign-up with an empty couponId matches only by identity, so several sign-ups without
        // one are never removed together.
        return row == gone || (row && gone->couponId && row->couponId == gone->couponId);
    });
}

void ZPWGiftUsedViewModel::requestCheck(const AnswerSignal<ZPWGiftCheckModel>& signal,
                                        std::shared_ptr<ZPWGiftUsedModel> row) {
    // The count goes up before the request is sent, and both handlers lower it before sending any
    // signal. A screen that checks isBusy() from its handler therefore already sees this request
    // as finished.
    ++checksUnderWay_;
    subscribeRequest<ZPWGiftUsedViewModel>(
        signal,
        [row](ZPWGiftUsedViewModel& self, const Answer<ZPWGiftCheckModel>& answer) {
            --self.checksUnderWay_;
            const auto* model = answer.value();
            if (!model) {
                // An unusable answer ends the verify as a refusal with nothing to say (the busy tip).
                if (!self.sendRefusal(answer)) self.sendError(ServerMessage::refusal(std::nullopt));
                return;
            }
            self.model_ = *model;
            // This is null for a coupon-use answer, so removeVerifiedRow then removes nothing.
            self.verifiedRow_ = row;
            self.sendContent(Value());
        },
        [](ZPWGiftUsedViewModel& self, const platform::Error& error) {
            --self.checksUnderWay_;
            self.sendError(error);
        });
}
