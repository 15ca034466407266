#pragma once
// Sign-in requests through the login client. A successful login (code 100000) writes the login data and the
// remembered account (or removes it) into the login-data store before any subscriber sees the answer.

#include <memory>

#include "account/ZPWLoginClient.h"
#include "common/LoadDataService.h"

class ZPWLoginService : public LoadDataService {
    PLATFORM_CLASS(ZPWLoginService, LoadDataService)

public:
    // The operations are virtual so that tests can stand in for them.

    ZPWLoginService();

    // Login with the remember-account flag: remembers the answer's phone number, or forgets the remembered one.
    virtual AnswerSignal<ZPWLoginModel> serviceRequestLogin(const platform::Value& params, bool isSaveInfo);
    virtual AnswerSignal<ZPWRegisteredModel> serviceRequestRegistered(const platform::Value& params);
    virtual AnswerSignal<platform::Value> serviceRequestMobileCode(const platform::Value& params);
    virtual AnswerSignal<ZPWOPhoneCodeModel> serviceRequestMobileCodeSign(const platform::Value& params);
    virtual AnswerSignal<ZPWServiceStationModel> serviceRequestStationCode(const platform::Value& params);

    const std::shared_ptr<ZPWLoginClient>& loginClient() const { return loginClient_; }
    void setLoginClient(std::shared_ptr<ZPWLoginClient> client) { loginClient_ = std::move(client); }

private:
    std::shared_ptr<ZPWLoginClient> loginClient_;
};
