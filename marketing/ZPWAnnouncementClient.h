#pragma once
// Announcement requests. Each returns a cold signal with the typed answer; a transport failure is its error.

#include <memory>

#include "common/Answer.h"
#include "marketing/ZPWAnnouncementDetailModel.h"
#include "marketing/ZPWAnnouncementInfotModel.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWAnnouncementClient : public platform::Object {
    PLATFORM_CLASS(ZPWAnnouncementClient, platform::Object)

public:
    // The operations are virtual so that tests can stand in for them.

    // GET "legal/notice/list" -> the page of rows made from the "resultCode" array of a successful answer, in
    // answer order; a refusal (code other than 100000) with the server's message; unusable for an answer that is
    // not an object or a success without a row array.
    virtual AnswerSignal<Page<ZPWAnnouncementInfotModel>> clientRequestAnnouncementData(const platform::Value& params);
    // GET "manager/index.php?mod=notice&act=detail" -> ZPWAnnouncementDetailModel of a success; a refusal with the
    // server's message; unusable when the answer is not an object.
    virtual AnswerSignal<ZPWAnnouncementDetailModel> clinetRequestAnnouncementDetailData(
        const platform::Value& params);

    // The list mapping on its own: the answer's model (code, message and rows), none when it is not an object.
    static std::shared_ptr<ZPWAnnouncementModel> announcementModel(const platform::Value& answer);
    // The same as a value: the model, or the empty array.
    static platform::Value announcementList(const platform::Value& answer);
    // The same as the typed page answer the list request returns.
    static Answer<Page<ZPWAnnouncementInfotModel>> announcementPage(const platform::Value& answer);
};
