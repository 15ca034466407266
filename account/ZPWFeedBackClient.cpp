#include "account/ZPWFeedBackClient.h"

#include "account/ZPWFeedBackModel.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"

ZPWFeedBackClient::AnswerSignal ZPWFeedBackClient::clientRequestFeedBackData(const platform::Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("legal/feedback/add"), params)
        .map(&BaseModel::singleModel<ZPWFeedBackModel>);
}
