#pragma once
// Account requests through the account client, passed through unchanged.

#include <memory>

#include "account/ZPWMyAccountClient.h"
#include "common/LoadDataService.h"

class ZPWMyAccountService : public LoadDataService {
    PLATFORM_CLASS(ZPWMyAccountService, LoadDataService)

public:
    // The operations are virtual so that tests can stand in for them.

    ZPWMyAccountService();

    virtual AnswerSignal<ZPWModifyPsdModel> serviceRequestMofifyPassword(const platform::Value& params);
    virtual AnswerSignal<ZPWLogoutModel> serviceRequestLogout();
    virtual AnswerSignal<ZPWResetModel> serviceRequestResetPassword(const platform::Value& params);

    const std::shared_ptr<ZPWMyAccountClient>& myAccountClient() const { return myAccountClient_; }
    void setMyAccountClient(std::shared_ptr<ZPWMyAccountClient> client) { myAccountClient_ = std::move(client); }

private:
    std::shared_ptr<ZPWMyAccountClient> myAccountClient_;
};
