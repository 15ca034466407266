#pragma once
// The whole application driven through the test driver against the stand-in server (in-process, 127.0.0.1, a free
// port) under the virtual clock. Every launch is a process start in a fresh environment (the driver's), pointed
// at the server; relaunch() carries the user defaults of the previous launch over, as a restart would.

#include "common/ZPWLoginModel.h"
#include "app/AppDelegate.h"
#include "app/AppMain.h"
#include "tests/support/NetworkSettle.h"
#include "tests/support/SignedInMerchant.h"
#include "app/ScriptRunner.h"
#include "common/AppConfig.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/MapManager.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace acceptance {

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<server::StandInServer>();
        ASSERT_TRUE(server_->start(0));
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        server_->clearFailures();
        server_->clearRequests();
        server_->setVersionAnswer("no", "1. 修复已知问题", "{base}details/update.html");
        driver.setTipTextProvider(&ScriptRunner::currentTipText);
    }
    void TearDown() override { driver.waitForNetwork(5); }

    server::StandInServer& server() { return *server_; }

    // A launch on a fresh app home; `setup` runs on it first (stored data, versions, SDK switches).
    void launch(const std::function<void()>& setup = {}) {
        ASSERT_TRUE(driver.launch([] { return std::make_shared<AppDelegate>(); },
                                  [this, setup] {
                                      AppConfig::setBusinessBaseUrl(server_->baseUrl());
                                      AppConfig::setImageBaseUrl(server_->imageBaseUrl());
                                      if (setup) setup();
                                  }));
        delegate = driver.delegateAs<AppDelegate>();
        ASSERT_TRUE(delegate);
        layout();
    }
    // A launch after the guide was seen for the current version.
    void launchPastGuide(const std::function<void()>& setup = {}) {
        launch([setup] {
            markGuideSeen();
            if (setup) setup();
        });
    }
    // A new launch that finds the user defaults the previous one wrote to its file.
    void relaunch(const std::function<void()>& setup = {}) {
        const auto saved = platform::FileManager::readFile(platform::UserDefaults::standardFilePath());
        launch([saved, setup] {
            const std::string file = platform::UserDefaults::standardFilePath();
            platform::FileManager::createDirectory(std::filesystem::path(file).parent_path().string(), true);
            if (saved) platform::FileManager::writeFile(file, *saved);
            platform::UserDefaults::reloadStandard();
            if (setup) setup();
        });
    }

    static void markGuideSeen() { testsupport::markGuideSeen(); }
    static void storeLoginData() {
        testsupport::storeSignedIn(server_->signIn("13800000000").value_or("token-of-13800000000"), "13800000000");
    }
    // Types the account and the password into the login screen; returns its "登录" button (null when none shows).
    std::shared_ptr<platform::ui::View> fillLogin(const std::string& account, const std::string& password) {
        driver.tapText("账号");
        driver.type(account);
        driver.tapText("密码");
        driver.type(password);
        const auto buttons = driver.findAllByText("登录");
        return buttons.empty() ? nullptr : buttons.back();
    }
    static bool loggedIn() { return ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin(); }

    // Lets answers arrive and what they trigger run, without moving the clock; then lays the screen out as the
    // next frame would (the driver's finders look at frames as they are).
    void settle() {
        testsupport::settleNetwork(driver);
        layout();
    }
    void layout() {
        if (auto window = driver.keyWindow()) window->layoutIfNeeded();
    }
    std::shared_ptr<platform::ui::NavigationController> rootNavigation() const {
        auto window = driver.keyWindow();
        return window ? std::dynamic_pointer_cast<platform::ui::NavigationController>(window->rootViewController())
                      : nullptr;
    }
    std::vector<std::string> stackClasses() const {
        std::vector<std::string> out;
        if (auto navigation = rootNavigation())
            for (const auto& c : navigation->viewControllers()) out.push_back(c->className());
        return out;
    }
    std::size_t versionChecks() const {
        std::size_t n = 0;
        for (const auto& r : server_->requests()) n += r.path == "base/appversion";
        return n;
    }
    void snapshot(const std::string& name) {
        const auto path = driver.snapshot(name);
        EXPECT_FALSE(path.empty()) << name;
    }

    platform::testing::Driver driver;
    std::shared_ptr<AppDelegate> delegate;

private:
    static inline std::unique_ptr<server::StandInServer> server_;
};

}  // namespace acceptance
