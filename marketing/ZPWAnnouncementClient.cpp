/*
 * Fetches announcements with GET and maps each raw answer into a typed answer. announcementModel
 * builds the envelope model and, when "resultCode" is an array, its rows. announcementList and
 * announcementPage both build on it. The list request maps its answer through announcementPage,
 * while the detail request uses the generic envelope mapping.
 */
#include "marketing/ZPWAnnouncementClient.h"

#include "common/AppConfig.h"
#include "common/AnswerEnvelope.h"
#include "common/Httphelper.h"

using platform::Value;

std::shared_ptr<ZPWAnnouncementModel> ZPWAnnouncementClient::announcementModel(const Value& answer) {
    if (!answer.isDictionary()) return nullptr;
    auto model = platform::mapping::ModelMapper::make<ZPWAnnouncementModel>(answer);
    // Rows are mapped only when resultCode is an array. Any other shape leaves resultCode unset,
    // which announcementPage reports as unusable.
    if (const Value* rows = answer.find("resultCode"); rows && rows->isArray())
        model->resultCode = platform::mapping::ModelMapper::makeArray<ZPWAnnouncementInfotModel>(*rows);
    return model;
}

Value ZPWAnnouncementClient::announcementList(const Value& answer) {
    const auto model = announcementModel(answer);
    // An answer that is not an object becomes the empty array instead of a model.
    return model ? BaseModel::asValue(model) : BaseModel::emptyArray();
}

Answer<Page<ZPWAnnouncementInfotModel>> ZPWAnnouncementClient::announcementPage(const Value& answer) {
    using PageAnswer = Answer<Page<ZPWAnnouncementInfotModel>>;
    const auto model = announcementModel(answer);
    if (!model) return PageAnswer::unusable(BaseModel::kNotAnObject);
    // The refusal is checked before the rows, so a refused answer that still carries a row array
    // yields the refusal.
    if (auto refused = AnswerEnvelope::refusal<Page<ZPWAnnouncementInfotModel>>(*model)) return *refused;
    if (model->resultCode) return PageAnswer::of(*model->resultCode);
    return PageAnswer::unusable("a success without a resultCode array");
}

AnswerSignal<Page<ZPWAnnouncementInfotModel>> ZPWAnnouncementClient::clientRequestAnnouncementData(
    const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("legal/notice/list"), params).map(&announcementPage);
}

AnswerSignal<ZPWAnnouncementDetailModel> ZPWAnnouncementClient::clinetRequestAnnouncementDetailData(
    const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("manager/index.php?mod=notice&act=detail"), params)
        .map(&AnswerEnvelope::model<ZPWAnnouncementDetailModel>);
}
