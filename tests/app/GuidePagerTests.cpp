// The first-launch guide: when it is due, its pages and pager, and that only its enter button leaves it.

#include "TestHost.h"

#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/graphics/Screen.h"

#include <gtest/gtest.h>

using namespace platform::ui;
using platform::UserDefaults;
using platform::Value;
using platform::testing::Driver;

namespace {

const std::vector<std::string> kPages = {"guide_one", "guide_two", "guide_three"};

class GuidePagerTest : public ::testing::Test {
protected:
    // Launches a window showing `guide` (none: an empty window).
    void launch(std::function<std::shared_ptr<ViewController>()> makeRoot = {}) {
        driver.launch([makeRoot] { return std::make_shared<apptest::HostDelegate>(makeRoot); });
    }
    static std::optional<std::string> storedVersion() {
        return UserDefaults::standard().stringForKey(GuidePagerViewController::kVersionKey);
    }
    // The stored version as a restart would read it from the file.
    static std::optional<std::string> storedVersionAfterRestart() {
        UserDefaults::reloadStandard();
        return storedVersion();
    }

    Driver driver;
};

}  // namespace

TEST_F(GuidePagerTest, DueOnceForEachNewShortVersion) {
    struct Case {
        std::optional<std::string> stored;
        bool due;
    };
    const std::string current = platform::Bundle::main().shortVersionString();
    const Case cases[] = {{std::nullopt, true}, {current, false}, {"0.9.0", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        launch();
        if (c.stored) {
            UserDefaults::standard().setObject(GuidePagerViewController::kVersionKey, Value(*c.stored));
            UserDefaults::standard().synchronize();
        }
        EXPECT_EQ(GuidePagerViewController::isGuideDue(), c.due);
        EXPECT_EQ(storedVersionAfterRestart(), c.due ? std::optional<std::string>(current) : c.stored);
        EXPECT_FALSE(GuidePagerViewController::isGuideDue());  // a second query in the same launch
    }
}

TEST_F(GuidePagerTest, FullScreenPagesInOrderOnAPagerWithoutIndicatorsOrBouncing) {
    launch();
    int configured = 0;
    std::shared_ptr<Button> configuredButton;
    auto guide = GuidePagerViewController::guideWithImageNames(kPages, [] {}, [&](Button& button) {
        ++configured;
        configuredButton = std::static_pointer_cast<Button>(button.sharedFromThis());
        // The button is already on the last page when it is configured.
        EXPECT_TRUE(button.superview() != nullptr);
    });
    EXPECT_EQ(configured, 1);
    ASSERT_TRUE(guide->isViewLoaded());

    const Rect screen = Screen::main().bounds();
    const auto& pager = guide->pager();
    EXPECT_TRUE(pager->isPagingEnabled());
    EXPECT_FALSE(pager->showsHorizontalScrollIndicator());
    EXPECT_FALSE(pager->showsVerticalScrollIndicator());
    EXPECT_FALSE(pager->bounces());
    EXPECT_EQ(pager->frame(), screen);
    EXPECT_EQ(pager->contentSize(), Size(screen.width() * 3, screen.height()));

    const auto& pages = guide->pages();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->superview(), pager);
        EXPECT_EQ(pages[i]->frame(), Rect(screen.width() * static_cast<double>(i), 0, screen.width(), screen.height()));
        ASSERT_TRUE(pages[i]->image());
        EXPECT_EQ(pages[i]->image()->name(), kPages[i]);
        EXPECT_EQ(pages[i]->isUserInteractionEnabled(), i == 2);
        EXPECT_EQ(pages[i]->subviews().size(), i == 2 ? 1u : 0u);
    }
    const auto& button = guide->enterButton();
    EXPECT_EQ(button, configuredButton);
    EXPECT_EQ(button->superview(), pages[2]);
    EXPECT_EQ(button->buttonType(), ButtonType::Custom);
    EXPECT_FALSE(button->currentTitle());
    // No skip control and no page indicator: the enter button is the only control.
    EXPECT_EQ(driver.findAll<Control>().size(), 0u);  // nothing of the guide is on screen yet
}

TEST_F(GuidePagerTest, ConstructionStoresTheShortVersionAgain) {
    launch();
    EXPECT_FALSE(storedVersion());
    auto guide = GuidePagerViewController::guideWithImageNames(kPages, {}, {});
    EXPECT_EQ(storedVersionAfterRestart(), platform::Bundle::main().shortVersionString());
}

TEST_F(GuidePagerTest, OnlyTheEnterButtonOnTheLastPageRunsTheEnterAction) {
    int entered = 0;
    std::shared_ptr<GuidePagerViewController> guide;
    launch([&] {
        guide = GuidePagerViewController::guideWithImageNames(kPages, [&] { ++entered; }, [](Button& button) {
            button.setBounds(Rect(0, 0, 130, 40));
            button.setCenter({160, 480});
            button.setAccessibilityIdentifier("guide.enter");
        });
        return guide;
    });
    const double width = Screen::main().bounds().width();
    auto pageShown = [&] { return static_cast<int>(guide->pager()->contentOffset().x / width + 0.5); };

    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pageShown(), page);
        for (Point p : {Point{160, 284}, Point{20, 40}, Point{300, 540}}) driver.tap(p);
        driver.advance(1);
        EXPECT_EQ(entered, 0);
        if (page < 2) {
            driver.swipe(Driver::Direction::Left, 200);
            driver.advance(1);
        }
    }
    // Past the last page the pager stays on it.
    driver.swipe(Driver::Direction::Left, 200);
    driver.advance(1);
    EXPECT_EQ(pageShown(), 2);
    EXPECT_EQ(driver.findAll<Control>().size(), 1u);  // the enter button, nothing else to tap

    ASSERT_TRUE(driver.tapId("guide.enter"));
    EXPECT_EQ(entered, 1);
}
