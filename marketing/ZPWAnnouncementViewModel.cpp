#include "marketing/ZPWAnnouncementViewModel.h"

#include "common/ServerMessage.h"
#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

ZPWAnnouncementViewModel::ZPWAnnouncementViewModel()
    : announcementService_(std::make_shared<ZPWAnnouncementService>()) {}

Value ZPWAnnouncementViewModel::listParameters(std::int64_t page) {
    return Value(Value::Dictionary{{"token", Value(ZPWUserInfoManagerShared::sharedInstance().readToken())},
                                   {"pageSize", Value(kPageSize)},
                                   {"pageNumber", Value(static_cast<long long>(page))}});
}

void ZPWAnnouncementViewModel::refresh() { requestAnnounceData(pager_.refresh()); }

void ZPWAnnouncementViewModel::reload() {
    for (const auto& request : pager_.reload()) requestAnnounceData(request);
}

void ZPWAnnouncementViewModel::loadMore() {
    if (const auto request = pager_.loadMore()) requestAnnounceData(*request);
}

void ZPWAnnouncementViewModel::requestAnnounceData(const ListPaging::Request& request) {
    if (!announcementService_) {
        pager_.receiveFailure(request);
        return;
    }
    subscribeRequest<ZPWAnnouncementViewModel>(
        announcementService_->serviceRequestAnnouncementData(listParameters(request.page)),
        [request](ZPWAnnouncementViewModel& self, const Value& value) { self.answerArrived(request, value); },
        [request](ZPWAnnouncementViewModel& self, const platform::Error& error) {
            self.requestFailed(request, error);
        });
}

void ZPWAnnouncementViewModel::answerArrived(const ListPaging::Request& request, const Value& value) {
    const auto model = value.objectAs<ZPWAnnouncementModel>();
    const Rows* rows = model ? model->pageRows() : nullptr;
    if (!rows) {
        if (!pager_.receiveFailure(request)) return;
        // A refusal shows the server's message; a success without a usable row array has nothing to say.
        const bool refused = model && !model->isSuccess();
        failureMessage_ = ServerMessage::tipText(refused ? model->message : platform::mapping::Text());
        sendContent(Value());
        return;
    }
    if (!pager_.receiveRows(request, *rows)) return;
    failureMessage_.reset();
    sendContent(Value());
}

void ZPWAnnouncementViewModel::requestFailed(const ListPaging::Request& request, const platform::Error& error) {
    if (!pager_.receiveFailure(request)) return;
    failureMessage_.reset();
    sendError(error);
}
