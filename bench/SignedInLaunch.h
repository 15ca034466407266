#pragma once
// Launches the app through the test driver as a merchant already signed in against a stand-in server: the guide
// seen, the login data stored, the home tab showing once the launch's requests have arrived.

#include <memory>
#include <string>

#include "account/ZPWLoginModel.h"
#include "app/AppDelegate.h"
#include "common/AppConfig.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "server/StandInServer.h"

namespace bench {

inline void launchSignedIn(platform::testing::Driver& driver, server::StandInServer& server,
                           const std::string& merchant) {
    const std::string token = server.signIn(merchant).value_or("");
    const std::string api = server.baseUrl(), images = server.imageBaseUrl();
    // The launch makes a fresh environment: its settings are given inside it.
    driver.launch([] { return std::make_shared<AppDelegate>(); }, [token, api, images, merchant] {
        AppConfig::setBusinessBaseUrl(api);
        AppConfig::setImageBaseUrl(images);
        platform::UserDefaults::standard().setObject(platform::ui::GuidePagerViewController::kVersionKey,
                                                     platform::Value(platform::Bundle::main().shortVersionString()));
        ZPWLoginModel model;
        model.code = 100000;
        model.accessToken = token;
        model.userId = "10001";
        model.mobile = merchant;
        model.loginName = merchant;
        model.status = 1;
        ZPWUserInfoManagerShared::sharedInstance().loginSuccessfulSaveData(model);
    });
    driver.waitForNetwork(10);
    driver.advance(1);
}

}  // namespace bench
