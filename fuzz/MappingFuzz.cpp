// Fuzzes answer decoding and model mapping: any bytes are decoded as JSON, checked for the forced-logout code and
// mapped into every answer model (single answers, paged lists and the version check) by every client shape, and
// the models turn back into dictionaries; nothing may crash, and mapped values keep their declared shape.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "account/ZPWCheckLoginStateModel.h"
#include "account/ZPWFeedBackModel.h"
#include "account/ZPWLogoutModel.h"
#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWResetModel.h"
#include "account/ZPWServiceStationModel.h"
#include "app/ZPWRootModel.h"
#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"
#include "common/SuccessBaseModel.h"
#include "common/ZPWLoginModel.h"
#include "marketing/AdvertisingPics.h"
#include "marketing/CouponPics.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWADModel.h"
#include "marketing/ZPWAnnouncementClient.h"
#include "marketing/ZPWAnnouncementDetailInfoModel.h"
#include "marketing/ZPWAnnouncementDetailModel.h"
#include "marketing/ZPWAnnouncementInfotModel.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWBoxInfoModel.h"
#include "marketing/ZPWGiftCheckModel.h"
#include "marketing/ZPWGiftUsedModel.h"
#include "marketing/ZPWMarketingCountModel.h"
#include "marketing/ZPWMarketingDetailModel.h"
#include "marketing/ZPWMarketingModel.h"

namespace {

using platform::Value;

template <class M>
void mapEveryWay(const Value& answer) {
    const Value single = BaseModel::singleModel<M>(answer);
    if (answer.isDictionary() != bool(single.objectAs<M>())) std::abort();
    if (!single.isObject() && single != BaseModel::emptyDictionary()) std::abort();
    if (auto model = single.objectAs<M>()) {
        const Value dictionary = platform::mapping::ModelMapper::toValue(*model);
        if (!dictionary.isDictionary()) std::abort();
        platform::mapping::ModelMapper::make<M>(dictionary);
        platform::mapping::ModelMapper::toValue(*model, platform::mapping::PropertyScope::OwnClass);
    }
    const Value payload = BaseModel::payloadModel<M>(answer);
    if (!payload.isObject() && payload != BaseModel::emptyDictionary()) std::abort();
    for (const bool requireSuccess : {false, true}) {
        const Value list = BaseModel::modelList<M>(answer, requireSuccess);
        if (!list.isArray()) std::abort();
        for (const auto& element : *list.array())
            if (!element.objectAs<M>()) std::abort();
    }
}

// A page read as the paged lists' clients read theirs: every row is there, and only a dictionary is read at all.
template <class Row>
void pageEveryWay(const Value& answer) {
    const auto everyRowThere = [](const Answer<Page<Row>>& page) {
        if (const auto* rows = page.value())
            for (const auto& row : *rows)
                if (!row) std::abort();
    };
    // The rows alone: an answer without them is an empty page.
    everyRowThere(BaseModel::page<Row>(answer));
    // As a client reads them, through the envelope: only a dictionary is read at all.
    const auto page = AnswerEnvelope::payload<Page<Row>>(answer, &BaseModel::page<Row>);
    if (!answer.isDictionary() && !page.unusableReason()) std::abort();
    everyRowThere(page);
    mapEveryWay<Row>(answer);
}

// A single answer read from the whole answer and from its "resultCode", as the clients read theirs.
template <class M>
void answerEveryWay(const Value& answer) {
    for (const auto& read : {BaseModel::mapped<M>(answer), BaseModel::payload<M>(answer),
                             AnswerEnvelope::payload<M>(answer, &BaseModel::payload<M>)}) {
        if (const auto* model = read.value(); model && !*model) std::abort();
    }
    mapEveryWay<M>(answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = Value::parseJson(bytes);
    if (!decoded) return 0;
    const Value& answer = *decoded;

    Httphelper().mangeForceLogout(answer);
    BaseModel::passThrough(answer);
    BaseModel::isSuccess(answer);

    mapEveryWay<SuccessBaseModel>(answer);
    mapEveryWay<ZPWLoginModel>(answer);
    mapEveryWay<ZPWLogoutModel>(answer);
    mapEveryWay<ZPWRegisteredModel>(answer);
    mapEveryWay<ZPWOPhoneCodeModel>(answer);
    mapEveryWay<ZPWModifyPsdModel>(answer);
    mapEveryWay<ZPWResetModel>(answer);
    mapEveryWay<ZPWServiceStationModel>(answer);
    mapEveryWay<ZPWFeedBackModel>(answer);
    mapEveryWay<ZPWCheckLoginStateModel>(answer);
    mapEveryWay<ZPWBoxInfoModel>(answer);
    mapEveryWay<AdvertisingPics>(answer);
    mapEveryWay<CouponPics>(answer);
    mapEveryWay<ZPWADManageModel>(answer);
    mapEveryWay<ZPWADModel>(answer);

    // The version check, the announcements with their detail, the sign-ups with their check, the spread statistics.
    answerEveryWay<ZPWRootModel>(answer);
    answerEveryWay<ZPWAnnouncementModel>(answer);
    answerEveryWay<ZPWAnnouncementDetailModel>(answer);
    answerEveryWay<ZPWAnnouncementDetailInfoModel>(answer);
    answerEveryWay<ZPWGiftCheckModel>(answer);
    answerEveryWay<ZPWMarketingModel>(answer);
    pageEveryWay<ZPWAnnouncementInfotModel>(answer);
    pageEveryWay<ZPWGiftUsedModel>(answer);
    pageEveryWay<ZPWMarketingDetailModel>(answer);
    pageEveryWay<ZPWMarketingCountModel>(answer);
    const auto announcements = ZPWAnnouncementClient::announcementPage(answer);
    if (const auto* rows = announcements.value())
        for (const auto& row : *rows)
            if (!row) std::abort();
    ZPWAnnouncementClient::announcementList(answer);

    // Models filled twice keep only what the second answer's kinds allow.
    auto box = platform::mapping::ModelMapper::make<ZPWBoxInfoModel>(answer);
    platform::mapping::ModelMapper::fill(*box, answer);
    if (box->advertisingPics)
        for (const auto& pic : *box->advertisingPics)
            if (!pic) std::abort();
    return 0;
}
