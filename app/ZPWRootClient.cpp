#include "app/ZPWRootClient.h"

#include "app/ZPWRootModel.h"
#include "common/AppConfig.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"

ZPWRootClient::AnswerSignal ZPWRootClient::clientRequestCheckVersion(const platform::Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("base/appversion"), params)
        .map(&BaseModel::singleModel<ZPWRootModel>);
}
