#pragma once
// What the app has stored for a merchant who signed in before: the first-launch guide of this version seen, and the
// login data saved as a sign-in saves them. Written inside the app's environment (a launch's set-up, or a scope over
// its home), so that the app starts on the home tab.

#include <string>

#include "common/ZPWLoginModel.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/GuidePagerViewController.h"

namespace testsupport {

inline void markGuideSeen() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::ui::GuidePagerViewController::kVersionKey,
                       platform::Value(platform::Bundle::main().shortVersionString()));
    defaults.synchronize();
}

// `token`: one the stand-in server gave (StandInServer::signIn), so signed-in requests are answered.
inline void storeSignedIn(const std::string& token, const std::string& mobile, const std::string& userId = "10001") {
    ZPWLoginModel model;
    model.code = 100000;
    model.accessToken = token;
    model.userId = userId;
    model.mobile = mobile;
    model.loginName = mobile;
    model.status = 1;
    ZPWUserInfoManagerShared::sharedInstance().loginSuccessfulSaveData(model);
}

}  // namespace testsupport
