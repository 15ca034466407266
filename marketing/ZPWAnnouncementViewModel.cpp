/*
 * Turns each pager request into an announcement-list request to the service; subscribePage feeds
 * the page answer back to pager_ and then sends content or the failure's error.
 */
#include "marketing/ZPWAnnouncementViewModel.h"

#include "common/ZPWUserInfoManagerShared.h"

using platform::Value;

ZPWAnnouncementViewModel::ZPWAnnouncementViewModel()
    : announcementService_(std::make_shared<ZPWAnnouncementService>()) {}

Value ZPWAnnouncementViewModel::listParameters(std::int64_t page) {
    // For example, page 3 gives the stored token, pageSize "10" as text and pageNumber 3 as a
    // number.
    return Value(Value::Dictionary{{"token", Value(ZPWUserInfoManagerShared::sharedInstance().readToken())},
                                   {"pageSize", Value(kPageSize)},
                                   {"pageNumber", Value(static_cast<long long>(page))}});
}

void ZPWAnnouncementViewModel::refresh() { requestAnnounceData(pager_.refresh()); }

void ZPWAnnouncementViewModel::reload() {
    // Every request that pager_.reload() returns goes out, in the order returned.
    for (const auto& request : pager_.reload()) requestAnnounceData(request);
}

void ZPWAnnouncementViewModel::loadMore() {
    if (const auto request = pager_.loadMore()) requestAnnounceData(*request);
}

void ZPWAnnouncementViewModel::requestAnnounceData(const ListPaging::Request& request) {
    // Without a service, the request goes straight back to the pager as failed, and no request is
    // sent.
    if (!announcementService_) {
        pager_.receiveFailure(request);
        return;
    }
    subscribePage<ZPWAnnouncementViewModel>(
        announcementService_->serviceRequestAnnouncementData(listParameters(request.page)),
        &ZPWAnnouncementViewModel::pager_, request,
        [](ZPWAnnouncementViewModel& self) { self.sendContent(Value()); },
        [](ZPWAnnouncementViewModel& self, const ListFailure& failure) { self.sendError(failure.error); });
}
