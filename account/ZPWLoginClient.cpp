/*
 * Turns raw server replies to the sign-in requests into typed answers. Each request goes through
 * Httphelper to a business URL and maps the reply with a static function. Most use
 * AnswerEnvelope::model, loginAnswer adds a token check, and signCodeAnswer keeps the dictionary
 * itself.
 */
#include "account/ZPWLoginClient.h"

#include "common/AnswerEnvelope.h"
#include "common/AppConfig.h"
#include "common/Httphelper.h"

using platform::Value;

Answer<ZPWLoginModel> ZPWLoginClient::loginAnswer(const Value& answer) {
    return withToken(AnswerEnvelope::model<ZPWLoginModel>(answer));
}

Answer<ZPWLoginModel> ZPWLoginClient::withToken(Answer<ZPWLoginModel> login) {
    // A success without a token signs nobody in: nothing is stored and the screen treats it as a failed request.
    if (const auto* model = login.value(); model && !(*model)->isSuccessfulLogin())
        return Answer<ZPWLoginModel>::unusable("a login success without a token");
    return login;
}

Answer<Value> ZPWLoginClient::signCodeAnswer(const Value& answer) {
    // A non-dictionary is rejected before any field is read, so the envelope taken below comes
    // from a dictionary.
    if (!answer.isDictionary()) return Answer<Value>::unusable(BaseModel::kNotAnObject);
    // This request's refusal shows its "message" only when that is a text.
    const Value* message = answer.find("message");
    platform::mapping::Text text;
    if (message && message->isText()) text = *message->text();
    // A refused envelope yields the refusal with the text, left empty when "message" is missing or
    // not a text; otherwise the whole dictionary is the success value.
    if (auto refused = AnswerEnvelope::refusal<Value>(*AnswerEnvelope::envelopeOf(answer), std::move(text)))
        return *refused;
    return Answer<Value>::of(answer);
}

AnswerSignal<ZPWLoginModel> ZPWLoginClient::clientRequestLogin(const Value& params) {
    // Mapping happens inside the signal, so subscribers only ever see typed answers.
    return Httphelper::AFPOST(AppConfig::businessUrl("user/login"), params).map(&loginAnswer);
}

AnswerSignal<ZPWRegisteredModel> ZPWLoginClient::clientRequestRegistered(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/register"), params)
        .map(&AnswerEnvelope::model<ZPWRegisteredModel>);
}

AnswerSignal<Value> ZPWLoginClient::clientRequestMobileCode(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/getsigncode"), params).map(&signCodeAnswer);
}

AnswerSignal<ZPWOPhoneCodeModel> ZPWLoginClient::clientRequestMobileCodeSign(const Value& params) {
    return Httphelper::AFGET(AppConfig::businessUrl("sms/sendcode"), params)
        .map(&AnswerEnvelope::model<ZPWOPhoneCodeModel>);
}

AnswerSignal<ZPWServiceStationModel> ZPWLoginClient::clientRequestStationCode(const Value& params) {
    return Httphelper::AFPOST(AppConfig::businessUrl("user/merchantjoin"), params)
        .map(&AnswerEnvelope::model<ZPWServiceStationModel>);
}
