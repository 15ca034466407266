#pragma once
// Launches the app through the test driver as a merchant already signed in against a stand-in server: the guide
// seen, the login data stored, the home tab showing once the launch's requests have arrived.

#include <memory>
#include <string>

#include "tests/support/SignedInMerchant.h"
#include "app/AppDelegate.h"
#include "common/AppConfig.h"
#include "platform/testing/Driver.h"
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
        testsupport::markGuideSeen();
        testsupport::storeSignedIn(token, merchant);
    });
    driver.waitForNetwork(10);
    driver.advance(1);
}

}  // namespace bench
