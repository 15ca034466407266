#pragma once
// The whole application signed in against a stand-in server of its own (fresh seed state for every test: verifies
// remove sign-ups), under the virtual clock, with one of the marketing list screens pushed onto a navigation stack
// as the home tab pushes it.

#include "tests/support/NetworkSettle.h"
#include "common/ZPWLoginModel.h"
#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "common/AppConfig.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "tests/support/SignedInMerchant.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"
#include "tests/server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace acceptance {

class MarketingListsTest : public ::testing::Test {
protected:
    // How far a load-more drag pulls past the end: just past the footer, so the drag ends soon after it
    // starts loading.
    static constexpr double kOvershoot = 12;

    void SetUp() override {
        ASSERT_TRUE(server.start(0));
        driver.setTipTextProvider(&ScriptRunner::currentTipText);
    }
    void TearDown() override {
        driver.waitForNetwork(5);
        server.stop();
    }

    // Launches signed in as `mobile` (a token the server knows), past the guide, onto the home tab.
    void launchSignedIn(const std::string& mobile = "13800000000", const std::string& password = "123456") {
        const std::string token = client.login(mobile, password);
        ASSERT_FALSE(token.empty());
        ASSERT_TRUE(driver.launch([] { return std::make_shared<AppDelegate>(); }, [&] {
            AppConfig::setBusinessBaseUrl(server.baseUrl());
            AppConfig::setImageBaseUrl(server.imageBaseUrl());
            testsupport::markGuideSeen();
            testsupport::storeSignedIn(token, mobile);
        }));
        settle();
        driver.advance(1);
        settle();
        ASSERT_EQ(driver.topScreenClass(), "ZPWHomeViewController");
        navigation = driver.topViewController()->navigationController();
        ASSERT_TRUE(navigation);
        server.clearRequests();
    }

    // Taps the home tab's entry showing `title` (its text carries leading blanks) and lets the push end; the
    // screen pushed is returned as `Screen`.
    template <class Screen>
    std::shared_ptr<Screen> openFromHome(const std::string& title) {
        std::shared_ptr<platform::ui::View> entry;
        for (const auto& view : driver.findAllContainingText(title))
            if (view->isKindOfClass("Button")) entry = view;
        EXPECT_TRUE(entry) << title;
        if (!entry) return nullptr;
        EXPECT_TRUE(driver.tap(entry));
        driver.advance(0.5);
        layout();
        auto screen = std::dynamic_pointer_cast<Screen>(driver.topViewController());
        EXPECT_TRUE(screen) << driver.topScreenClass();
        return screen;
    }

    void settle() {
        testsupport::settleNetwork(driver);
        layout();
    }
    void layout() {
        if (auto window = driver.keyWindow()) window->layoutIfNeeded();
    }
    bool overlayShown(const std::shared_ptr<platform::ui::View>& view) const {
        return platform::ui::ProgressHUD::HUDForView(view) != nullptr;
    }
    std::vector<server::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<server::RecordedRequest> out;
        for (const auto& request : server.requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    // The "pageNumber" of every request to `path`, in order.
    std::vector<std::string> pagesAsked(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& request : requestsTo(path)) out.push_back(request.param("pageNumber").value_or("-"));
        return out;
    }
    // The pages with repeats in a row folded into one: a finger still dragging past the end when an answer
    // arrives asks again, which is what a person would get too.
    static std::vector<std::string> folded(std::vector<std::string> pages) {
        pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
        return pages;
    }
    // Every row the server lists at `path` now, by `idKey`, in order.
    std::vector<std::string> serverIds(const std::string& path, const std::string& idKey,
                                       const httplib::Params& extra = {}) {
        const std::string token = ZPWUserInfoManagerShared::sharedInstance().readToken();
        std::vector<std::string> ids;
        for (int page = 1;; ++page) {
            httplib::Params params{{"token", token}, {"pageSize", "10"}, {"pageNumber", std::to_string(page)}};
            params.insert(extra.begin(), extra.end());
            const auto rows = client.get(path, params)["resultCode"];
            if (!rows.is_array() || rows.empty()) break;
            for (const auto& row : rows) ids.push_back(row[idKey].get<std::string>());
        }
        return ids;
    }
    void snapshot(const std::string& name) { EXPECT_FALSE(driver.snapshot(name).empty()) << name; }

    server::StandInServer server;
    ServerTestClient client{server};
    platform::testing::Driver driver;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

}  // namespace acceptance
