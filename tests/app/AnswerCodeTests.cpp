// One reading of the envelope's code for every answer: whatever JSON form the server writes the code in, the
// client reading of every model (common/AnswerEnvelope), the list shapes, the SMS-code exchange and the
// forced-logout check agree on it.

#include "account/ZPWFeedBackModel.h"
#include "account/ZPWLoginClient.h"
#include "account/ZPWLogoutModel.h"
#include "account/ZPWModifyPsdModel.h"
#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWRegisteredModel.h"
#include "account/ZPWResetModel.h"
#include "account/ZPWServiceStationModel.h"
#include "account/ZPWSmsCodeExchange.h"
#include "app/ZPWRootModel.h"
#include "common/AnswerCode.h"
#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"
#include "common/Httphelper.h"
#include "common/ZPWLoginModel.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWAnnouncementDetailModel.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWBoxInfoModel.h"
#include "marketing/ZPWGiftUsedModel.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/mapping/ModelMapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Value;

// One way of writing the envelope's code. success says whether that form must read as the success
// code.
struct CodeForm {
    const char* json;  // the code as the server writes it, "" for no code at all
    bool success;
};

// 100000 in every form that names the number, and the forms that name another number or none.
const CodeForm kForms[] = {
    {"100000", true},       {"100000.0", true},     {"1e5", true},         {"1.00000E+5", true},
    {R"("100000")", true},  {R"("100000.0")", true}, {R"(" 1e5 ")", true}, {R"("+100000")", true},
    {"100000.5", false},    {R"("100000.5")", false}, {"99999.9", false},  {R"("100000x")", false},
    {R"("x100000")", false}, {R"("")", false},       {"100001", false},    {"-100000", false},
    {"200101", false},      {"true", false},        {"null", false},       {"[100000]", false},
    {R"({"v":100000})", false}, {"", false},
};

// Builds the envelope text: the code key is left out when json is empty, message is fixed, and
// resultCode takes the payload as raw JSON. Form "1e5" gives
// {"code":1e5,"message":"m","resultCode":{"sign":"s","storeId":"1"}}.
Value answerWith(const CodeForm& form, const std::string& payload = R"({"sign":"s","storeId":"1"})") {
    std::string json = "{";
    // Testing the first character is how the empty form omits the code key entirely, rather than
    // writing an empty value.
    if (*form.json) json += std::string(R"("code":)") + form.json + ",";
    json += R"("message":"m","resultCode":)" + payload + "}";
    const auto value = Value::parseJson(json);
    // Every form must yield parseable JSON. A parse failure is reported, and a null Value is
    // returned so the readings still run.
    EXPECT_TRUE(value) << json;
    return value.value_or(Value());
}

// The reading every client makes (common/AnswerEnvelope): a success carries its model.
template <class M>
std::function<bool(const Value&)> modelReading() {
    // A reading counts as success only when the envelope yields a non-null model of type M.
    return [](const Value& answer) { return AnswerEnvelope::model<M>(answer).value() != nullptr; };
}

// Every route is run on every form. A route that disagrees fails with its name and the form text
// in the message.
TEST(AnswerCodeTest, EveryModelAndShapeReadsEveryFormOfTheCodeAlike) {
    const std::vector<std::pair<const char*, std::function<bool(const Value&)>>> readings = {
        {"version check", modelReading<ZPWRootModel>()},
        {"login", modelReading<ZPWLoginModel>()},
        {"logout", modelReading<ZPWLogoutModel>()},
        {"password change", modelReading<ZPWModifyPsdModel>()},
        {"feedback", modelReading<ZPWFeedBackModel>()},
        {"service station", modelReading<ZPWServiceStationModel>()},
        {"registration", modelReading<ZPWRegisteredModel>()},
        {"sms code", modelReading<ZPWOPhoneCodeModel>()},
        {"password reset", modelReading<ZPWResetModel>()},
        {"box", modelReading<ZPWBoxInfoModel>()},
        {"announcements", modelReading<ZPWAnnouncementModel>()},
        {"announcement detail", modelReading<ZPWAnnouncementDetailModel>()},
        {"sign-up verify", modelReading<ZPWGiftUsedModel>()},
        {"answer", [](const Value& answer) { return BaseModel::isSuccess(answer); }},
        {"payload", [](const Value& answer) {
             // Reads resultCode as a dictionary payload; success means a non-null one comes back.
             return AnswerEnvelope::payload<Value>(answer, &BaseModel::dictionary).value() != nullptr;
         }},
        {"sms sign", [](const Value& answer) {
             // The SMS route counts as success only when the sign-code answer lets the exchange
             // move on to a next step.
             const auto answered = ZPWLoginClient::signCodeAnswer(answer);
             return ZPWSmsCodeExchange::afterSignCode(answered, Value(Value::Dictionary{})).next.has_value();
         }},
    };
    for (const auto& form : kForms) {
        const Value answer = answerWith(form);
        for (const auto& [route, reads] : readings) {
            EXPECT_EQ(reads(answer), form.success) << route << " with code " << form.json;
        }
        // A list that asks for success keeps its rows exactly when the code is success.
        const auto rows = BaseModel::modelList<ZPWADManageModel>(answerWith(form, R"([{"title":"t"}])"), true);
        EXPECT_EQ(rows.array()->size(), form.success ? 1u : 0u) << form.json;
    }
}

TEST(AnswerCodeTest, TheForcedLogoutCodeIsReadTheSameWay) {
    platform::EnvironmentScope environment;
    int posted = 0;
    // The observer only counts posts. posted is reset before each form, so each form is judged by
    // its own call alone.
    platform::NotificationCenter::defaultCenter().addObserver(
        Httphelper::kForcedLogoutNotification, nullptr, [&](const platform::Notification&) { ++posted; });
    // Forms of the forced-logout code that must post the notice, then near misses, the success
    // code and null, which must not.
    const CodeForm forms[] = {{"200101", true},       {"200101.0", true},      {"2.00101e5", true},
                              {R"("200101")", true},  {R"(" 200101 ")", true}, {"200101.5", false},
                              {R"("200101x")", false}, {"100000", false},      {"null", false}};
    for (const auto& form : forms) {
        posted = 0;
        // A fresh Httphelper for each form, so nothing from an earlier call carries over.
        Httphelper().mangeForceLogout(answerWith(form));
        EXPECT_EQ(posted, form.success ? 1 : 0) << form.json;
    }
}

}  // namespace
