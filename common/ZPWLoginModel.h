#pragma once
// The answer to "user/login": the envelope's code and message, the signed-in merchant's data from "resultCode",
// and "authorityNum" from the top level. It lives here, beside the login-data store that keeps it; the account
// screens that ask for it sit above.

#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"

class ZPWLoginModel : public BaseModel {
    PLATFORM_MODEL(ZPWLoginModel, BaseModel)

public:
    platform::mapping::Number code;
    platform::mapping::Text message;
    platform::mapping::Text accessToken;
    platform::mapping::Text userId;
    platform::mapping::Text loginName;
    platform::mapping::Text mobile;
    platform::mapping::Text imgUrl;
    platform::mapping::Text name;
    platform::mapping::Number status;
    platform::mapping::Text reason;
    platform::mapping::Text money;
    platform::mapping::Text stationPhone;
    platform::mapping::Text authorityNum;

    // A login the app can act on: code 100000 and a token with something in it. A success without a token signs
    // nobody in: nothing is stored and the screen treats it as a failed request.
    bool isSuccessfulLogin() const {
        if (!AnswerEnvelope::isSuccess(*this) || !accessToken) return false;
        return accessToken->find_first_not_of(" \t\r\n") != std::string::npos;
    }

    static platform::mapping::PropertyList properties() {
        using M = ZPWLoginModel;
        return {{"code", &M::code},         {"message", &M::message},     {"accessToken", &M::accessToken},
                {"userId", &M::userId},     {"loginName", &M::loginName}, {"mobile", &M::mobile},
                {"imgUrl", &M::imgUrl},     {"name", &M::name},           {"status", &M::status},
                {"reason", &M::reason},     {"money", &M::money},         {"stationPhone", &M::stationPhone},
                {"authorityNum", &M::authorityNum}};
    }
    static platform::mapping::KeyTable replacedKeyFromPropertyName() {
        return {{"accessToken", "resultCode.token"}, {"userId", "resultCode.id"},
                {"loginName", "resultCode.uname"},   {"mobile", "resultCode.mobile"},
                {"imgUrl", "resultCode.imgUrl"},     {"name", "resultCode.name"},
                {"status", "resultCode.status"},     {"reason", "resultCode.reason"},
                {"money", "resultCode.money"},       {"stationPhone", "resultCode.stationPhone"}};
    }
};
