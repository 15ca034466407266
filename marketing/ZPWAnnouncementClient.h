#pragma once
// Announcement requests. Each returns a cold signal with the mapped answer; a transport failure is its error.

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class ZPWAnnouncementClient : public platform::Object {
    PLATFORM_CLASS(ZPWAnnouncementClient, platform::Object)

public:
    using AnswerSignal = platform::signals::Signal<platform::Value>;
    // The operations are virtual so that tests can stand in for them.

    // GET "legal/notice/list" -> a ZPWAnnouncementModel for an answer that is a dictionary (its rows made from
    // the "resultCode" array, in answer order), otherwise the empty array. The model keeps the code and message so
    // that a refusal can be told from an empty page.
    virtual AnswerSignal clientRequestAnnouncementData(const platform::Value& params);
    // GET "manager/index.php?mod=notice&act=detail" -> ZPWAnnouncementDetailModel, or the empty dictionary.
    virtual AnswerSignal clinetRequestAnnouncementDetailData(const platform::Value& params);

    // The list mapping on its own.
    static platform::Value announcementList(const platform::Value& answer);
};
