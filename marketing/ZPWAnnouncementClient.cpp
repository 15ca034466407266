#include "marketing/ZPWAnnouncementClient.h"

#include "common/AppConfig.h"
#include "common/Httphelper.h"
#include "marketing/ZPWAnnouncementDetailModel.h"
#include "marketing/ZPWAnnouncementModel.h"

using platform::Value;

Value ZPWAnnouncementClient::announcementList(const Value& answer) {
    if (!answer.isDictionary()) return BaseModel::emptyArray();
    auto model = platform::mapping::ModelMapper::make<ZPWAnnouncementModel>(answer);
    if (const Value* rows = answer.find("resultCode"); rows && rows->isArray())
        model->resultCode = platform::mapping::ModelMapper::makeArray<ZPWAnnouncementInfotModel>(*rows);
    return BaseModel::asValue(model);
}

ZPWAnnouncementClient::AnswerSignal ZPWAnnouncementClient::clientRequestAnnouncementData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("legal/notice/list"), params).map(&announcementList);
}

ZPWAnnouncementClient::AnswerSignal ZPWAnnouncementClient::clinetRequestAnnouncementDetailData(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=notice&act=detail"), params)
        .map(&BaseModel::singleModel<ZPWAnnouncementDetailModel>);
}
