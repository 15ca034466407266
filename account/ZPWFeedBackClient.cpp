/*
 * Posts the feedback to the business URL and turns each raw answer into a feedback answer through
 * AnswerEnvelope.
 */
#include "account/ZPWFeedBackClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

AnswerSignal<ZPWFeedBackModel> ZPWFeedBackClient::clientRequestFeedBackData(const platform::Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("legal/feedback/add"), params)
        .map(&AnswerEnvelope::model<ZPWFeedBackModel>);
}
