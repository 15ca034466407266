/*
 * Prefixes "base/appversion" with AppConfig's business address, sends `params` by AFGET, and maps
 * the signal through AnswerEnvelope::model.
 */
#include "app/ZPWRootClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

AnswerSignal<ZPWRootModel> ZPWRootClient::clientRequestCheckVersion(const platform::Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("base/appversion"), params).map(&AnswerEnvelope::model<ZPWRootModel>);
}
