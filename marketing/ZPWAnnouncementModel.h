#pragma once
// The announcement-list answer: its code and message, and the rows the client made from its "resultCode" array
// (none when "resultCode" is not an array).

#include <memory>
#include <vector>

#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"
#include "marketing/ZPWAnnouncementInfotModel.h"

class ZPWAnnouncementModel : public BaseModel {
    PLATFORM_MODEL(ZPWAnnouncementModel, BaseModel)

public:
    platform::mapping::Text code;
    platform::mapping::Text message;
    // The rows in answer order; empty optional when the answer had no "resultCode" array.
    platform::mapping::ModelArray<ZPWAnnouncementInfotModel> resultCode;

    static platform::mapping::PropertyList properties() {
        using M = ZPWAnnouncementModel;
        return {{"code", &M::code}, {"message", &M::message}};
    }

    // The rows of a successful answer that brought a "resultCode" array; none otherwise (a refusal, or an answer
    // without rows to show).
    const std::vector<std::shared_ptr<ZPWAnnouncementInfotModel>>* pageRows() const {
        return AnswerEnvelope::isSuccess(*this) && resultCode ? &*resultCode : nullptr;
    }
};
