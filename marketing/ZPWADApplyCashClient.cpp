#include "marketing/ZPWADApplyCashClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

AnswerSignal<ZPWADModel> ZPWADApplyCashClient::clientRequestApplyCash(const platform::Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("manager/index.php?mod=advance&act=add"), params)
        .map(&AnswerEnvelope::model<ZPWADModel>);
}
