#pragma once
// Fixture of the control tests: the test driver launches (fresh app home, virtual clock) an app whose key window
// shows one plain screen in the background colour the test asks for; controls under test go on that screen's view.

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Application.h"
#include "platform/foundation/Value.h"
#include "platform/testing/Driver.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/views/View.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"

namespace testsupport {

class ControlHostApp : public platform::ApplicationDelegate {
public:
    explicit ControlHostApp(platform::ui::Color background) : background_(background) {}

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> root;

    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        window = std::make_shared<platform::ui::Window>();
        root = std::make_shared<platform::ui::ViewController>();
        root->view()->setBackgroundColor(background_);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return true;
    }

private:
    platform::ui::Color background_;
};

// A subclass that sets up more calls ASSERT_NO_FATAL_FAILURE(ControlTestFixture::SetUp()) first.
class ControlTestFixture : public ::testing::Test {
protected:
    explicit ControlTestFixture(platform::ui::Color background = platform::ui::Color::white())
        : background_(background) {}

    void SetUp() override {
        ASSERT_TRUE(driver.launch([background = background_] { return std::make_shared<ControlHostApp>(background); }));
    }

    // The screen's view that the controls under test are added to.
    std::shared_ptr<platform::ui::View> rootView() const { return driver.delegateAs<ControlHostApp>()->root->view(); }

    platform::testing::Driver driver;

private:
    platform::ui::Color background_;
};

}  // namespace testsupport
