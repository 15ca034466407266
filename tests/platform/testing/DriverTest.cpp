// The test driver against a small application: launch, hit-tested taps, typing through a delegate's veto,
// swipes, the edge-drag back, alert buttons, load-more drags, waiting and the JSON dump.

#include "platform/foundation/Application.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/LoadMoreFooter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/SwipeGestureRecognizer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/controllers/Window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

namespace {

using namespace platform::ui;
using platform::testing::Driver;

// What the demo screens saw.
struct Record {
    int submitTaps = 0;
    // Holds recognizedDirection values, one for each recognised swipe, in arrival order.
    std::vector<unsigned> swipes;
    // Button indices as passed to the alert handler, where 0 is the cancel button and the others
    // follow.
    std::vector<long> alertIndices;
    int loadMore = 0;
    // Logs "setup" and "launch", so the launch test can check that the driver's setup callback
    // runs before didFinishLaunching.
    std::vector<std::string> order;
};

class DigitsOnly : public TextFieldDelegate {
public:
    // Vetoes any replacement that contains a non-digit; an empty replacement gives npos and
    // passes, which lets deleteBackward and clearText go through.
    bool textField(TextField&, TextRange, const std::string& replacement) override {
        return replacement.find_first_not_of("0123456789") == std::string::npos;
    }
};

// The screen that gets pushed; the back-gesture test looks for its label text with isShowing.
class DetailScreen : public ViewController {
    PLATFORM_CLASS(DetailScreen, ViewController)
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{20, 100, 200, 30});
        label->setText("详情");
        view()->addSubview(label);
    }
};

class Rows : public TableViewDataSource {
public:
    // Thirty rows of 44 points make 1320 points against a 228-point table, so row 30 stays off
    // screen until the table is dragged past its end.
    long numberOfRowsInSection(TableView&, long) override { return 30; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        // Reuses a cell that the table has queued under "row", or else builds one; the shown
        // number is 1-based, so path.row 29 reads as row 30.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第 " + std::to_string(path.row + 1) + " 行");
        return cell;
    }
};

class DemoScreen : public ViewController {
    PLATFORM_CLASS(DemoScreen, ViewController)
public:
    explicit DemoScreen(Record& record) : record_(record) {}

    // These members are public so tests can reach the views directly through screen().
    std::shared_ptr<Button> submit;
    std::shared_ptr<TextField> phone;
    std::shared_ptr<View> swipeArea;
    std::shared_ptr<TableView> table;

    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        // The submit frame spans y 80 to 120, which the cover view in the tap test overlays from
        // 70 to 130.
        submit = addButton("提交", {20, 80, 120, 40});
        submit->setAccessibilityIdentifier("submit");
        submit->addAction([this](Control&) { ++record_.submitTaps; }, ControlEventTouchUpInside);
        addButton("弹窗", {160, 80, 120, 40})->addAction(
            [this](Control&) {
                AlertView::showWithTitle("温馨提示", "确定删除?", "取消", {"确定"},
                                         [this](AlertView&, long index) { record_.alertIndices.push_back(index); });
            },
            ControlEventTouchUpInside);
        addButton("下一页", {20, 130, 120, 40})->addAction(
            [this](Control&) { navigationController()->pushViewController(std::make_shared<DetailScreen>(), true); },
            ControlEventTouchUpInside);
        // The URL opened here is what the dump test expects to find under openedURLs.
        addButton("打开", {160, 130, 120, 40})->addAction(
            [](Control&) { platform::Application::shared().openURL("tel://4008001234"); }, ControlEventTouchUpInside);

        phone = std::make_shared<TextField>(Rect{20, 180, 280, 40});
        phone->setPlaceholder("手机号");
        phone->setAccessibilityIdentifier("phone");
        // digits_ and rows_ are held by the screen, so the delegate and data source live as long
        // as the screen that uses them.
        phone->setDelegate(digits_);
        view()->addSubview(phone);

        swipeArea = std::make_shared<View>(Rect{0, 230, 320, 100});
        swipeArea->setAccessibilityIdentifier("swipe");
        auto swipe = std::make_shared<SwipeGestureRecognizer>([this](GestureRecognizer& g) {
            // The recogniser passes itself as the base type, and the cast recovers the direction
            // it recognised.
            record_.swipes.push_back(static_cast<SwipeGestureRecognizer&>(g).recognizedDirection());
        });
        // All four directions are enabled, so this one area answers every swipe in the swipe test.
        swipe->setDirection(SwipeDirectionLeft | SwipeDirectionRight | SwipeDirectionUp | SwipeDirectionDown);
        swipeArea->addGestureRecognizer(swipe);
        view()->addSubview(swipeArea);

        table = std::make_shared<TableView>(Rect{0, 340, 320, 228});
        table->setRowHeight(44);
        table->setDataSource(rows_);
        // The footer action only counts calls; the drag test expects one call for a drag past the
        // end and none for a drag past the start.
        table->setLoadMoreFooter(LoadMoreFooter::withAction([this] { ++record_.loadMore; }));
        view()->addSubview(table);
    }

private:
    std::shared_ptr<Button> addButton(const std::string& title, Rect frame) {
        auto b = std::make_shared<Button>(frame);
        b->setTitle(title);
        b->setTitleColor(Color::black());
        view()->addSubview(b);
        return b;
    }

    Record& record_;
    std::shared_ptr<DigitsOnly> digits_ = std::make_shared<DigitsOnly>();
    std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
};

class DemoDelegate : public platform::ApplicationDelegate {
public:
    explicit DemoDelegate(Record& record) : record_(record) {}
    // window and screen are kept public so the fixture can reach the screen through delegateAs.
    std::shared_ptr<Window> window;
    std::shared_ptr<DemoScreen> screen;

    bool didFinishLaunching(platform::Application&, const platform::Value::Dictionary&) override {
        record_.order.push_back("launch");
        window = std::make_shared<Window>();
        screen = std::make_shared<DemoScreen>(record_);
        auto nav = std::make_shared<NavigationController>(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        return true;
    }

private:
    Record& record_;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // launch takes a delegate factory and a setup callback, and the launch test checks that
        // setup runs before the delegate's didFinishLaunching.
        ASSERT_TRUE(driver.launch([this] { return std::make_shared<DemoDelegate>(record); },
                                  [this] { record.order.push_back("setup"); }));
    }
    // Dereferences the delegate's screen, so it can only be used after SetUp's launch has run
    // didFinishLaunching.
    DemoScreen& screen() { return *driver.delegateAs<DemoDelegate>()->screen; }

    // Declared before driver, so record is destroyed after it; the delegate reached through driver
    // holds a reference to record.
    Record record;
    Driver driver;
};

TEST_F(DriverTest, LaunchRunsSetupFirstOnAFreshHomeUnderTheVirtualClock) {
    EXPECT_EQ(record.order, (std::vector<std::string>{"setup", "launch"}));
    EXPECT_TRUE(platform::RunLoop::main().isVirtual());
    EXPECT_EQ(platform::RunLoop::main().now(), 0);
    EXPECT_EQ(platform::FileManager::homeDirectory(), driver.appHome());
    EXPECT_EQ(driver.topScreenClass(), "DemoScreen");
    // A value written into the first home, so the test can show that a relaunch starts without it.
    platform::UserDefaults::standard().setObject("left", "over");
    platform::UserDefaults::standard().synchronize();
    const std::string firstHome = driver.appHome();

    Record again;
    // The second launch moves to a new home and removes the old one, so the defaults written above
    // are gone.
    driver.launch([&] { return std::make_shared<DemoDelegate>(again); });
    EXPECT_NE(driver.appHome(), firstHome);
    EXPECT_FALSE(std::filesystem::exists(firstHome));
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("left").has_value());
}

TEST_F(DriverTest, TapReachesAButtonOnlyThroughHitTesting) {
    // tapText returns the view that took the touch, or nullptr when hit testing gave it to
    // something else.
    EXPECT_NE(driver.tapText("提交"), nullptr);
    EXPECT_EQ(record.submitTaps, 1);

    // A plain view laid over the button swallows the touch: the text is there but cannot be tapped.
    auto cover = std::make_shared<View>(Rect{0, 70, 320, 60});
    screen().view()->addSubview(cover);
    EXPECT_NE(driver.findByText("提交"), nullptr);
    EXPECT_EQ(driver.tapText("提交"), nullptr);
    // tap reports the view that hit testing picked at the button's point, which is the cover, so
    // the button's action does not run.
    EXPECT_EQ(driver.tap(screen().submit), cover);
    EXPECT_EQ(record.submitTaps, 1);

    cover->removeFromSuperview();
    screen().submit->setHidden(true);
    // A hidden button can neither be found nor tapped.
    EXPECT_EQ(driver.findById("submit"), nullptr);
    EXPECT_EQ(driver.tap(screen().submit), nullptr);
    screen().submit->setHidden(false);
    EXPECT_NE(driver.tapId("submit"), nullptr);
    EXPECT_EQ(record.submitTaps, 2);
}

TEST_F(DriverTest, TypingGoesThroughTheFieldsVeto) {
    // Typing needs a first responder; with none, zero characters land.
    EXPECT_EQ(driver.type("123"), 0u);  // no first responder yet
    // Each character is offered on its own, so the 'a' is vetoed while 3 of the 4 characters land
    // and the field reads 138.
    EXPECT_EQ(driver.typeInto(driver.findById("phone"), "13a8"), 3u);
    EXPECT_TRUE(driver.isKeyboardVisible());
    EXPECT_EQ(screen().phone->text(), "138");
    // A paste is one replacement, so a single non-digit rejects the whole "x1".
    EXPECT_FALSE(driver.paste("x1"));
    EXPECT_TRUE(driver.paste("0011"));
    EXPECT_EQ(screen().phone->text(), "1380011");
    // Removes two characters from the end of 1380011, leaving 13800; the empty replacement passes
    // DigitsOnly.
    EXPECT_TRUE(driver.deleteBackward(2));
    EXPECT_EQ(screen().phone->text(), "13800");
    EXPECT_TRUE(driver.clearText());
    EXPECT_EQ(screen().phone->text(), "");
    EXPECT_NE(driver.findByText("手机号"), nullptr);  // the placeholder shows again
    EXPECT_TRUE(driver.dismissKeyboard());
    EXPECT_FALSE(driver.isKeyboardVisible());
}

TEST_F(DriverTest, SwipesAreRecognisedInEachDirection) {
    const auto area = driver.findById("swipe");
    ASSERT_NE(area, nullptr);
    driver.swipe(Driver::Direction::Left, area, 120);
    driver.swipe(Driver::Direction::Right, area, 120);
    driver.swipe(Driver::Direction::Up, area, 60);
    // This swipe starts at a given point, y 250, which lies inside the area's 230 to 330, instead
    // of starting on the area itself.
    driver.swipeFrom({160, 250}, Driver::Direction::Down, 60);
    // Each swipe reports a single direction flag, in the order the swipes were made.
    EXPECT_EQ(record.swipes, (std::vector<unsigned>{SwipeDirectionLeft, SwipeDirectionRight, SwipeDirectionUp,
                                                    SwipeDirectionDown}));
}

TEST_F(DriverTest, EdgeDragGoesBackFromAPushedScreen) {
    ASSERT_NE(driver.tapText("下一页"), nullptr);
    // Advancing the virtual clock by 1 lets the animated push settle before the top screen is
    // checked.
    driver.advance(1);
    EXPECT_EQ(driver.topScreenClass(), "DetailScreen");
    EXPECT_TRUE(driver.isShowing("详情"));
    EXPECT_FALSE(driver.isShowing("提交"));
    driver.swipeBackFromLeftEdge();
    driver.advance(1);
    EXPECT_EQ(driver.topScreenClass(), "DemoScreen");
    EXPECT_TRUE(driver.isShowing("提交"));
}

TEST_F(DriverTest, AlertButtonsAreTappedByTitleAndByIndex) {
    // With no alert on screen, tapping an alert button reports false.
    EXPECT_FALSE(driver.tapAlertButton(0));
    driver.tapText("弹窗");
    // alertTexts lists the title, the message, then the cancel button and the other button titles.
    EXPECT_EQ(driver.alertTexts(), (std::vector<std::string>{"温馨提示", "确定删除?", "取消", "确定"}));
    // The alert covers the screen: what is beneath takes no tap.
    EXPECT_EQ(driver.tapText("提交"), nullptr);
    // "确定" is index 1, because the cancel button takes index 0.
    EXPECT_TRUE(driver.tapAlertButton("确定"));
    driver.advance(1);
    EXPECT_EQ(driver.topAlert(), nullptr);
    driver.tapText("弹窗");
    // With two buttons, index 2 is out of range; an unknown title taps nothing either, and the
    // alert stays up for the tap on index 0.
    EXPECT_FALSE(driver.tapAlertButton(2));
    EXPECT_FALSE(driver.tapAlertButton("没有"));
    EXPECT_TRUE(driver.tapAlertButton(0));
    driver.advance(1);
    EXPECT_EQ(record.alertIndices, (std::vector<long>{1, 0}));
    // The alert covering the screen kept the tap on 提交 from reaching the button.
    EXPECT_EQ(record.submitTaps, 0);
}

TEST_F(DriverTest, DraggingPastTheEndOfATableAsksForMore) {
    auto table = driver.frontScrollView();
    ASSERT_EQ(table, screen().table);
    // A drag past the start is a pull at the top, which does not ask for more rows.
    driver.dragPastStart(table);
    EXPECT_EQ(record.loadMore, 0);
    driver.dragPastEnd(table);
    EXPECT_EQ(record.loadMore, 1);
    driver.advance(1);
    // Row 30 ends at 30 * 44 = 1320 points, so it only shows if the drag past the end scrolled the
    // table to its bottom.
    EXPECT_TRUE(driver.isShowing("第 30 行"));
}

TEST_F(DriverTest, WaitsForWorkPostedFromAnotherThread) {
    bool arrived = false;
    // The worker posts to the main run loop from another thread, and waitForNetwork must run that
    // loop until the predicate holds or the timeout in seconds runs out.
    std::thread worker([&] { platform::RunLoop::main().async([&] { arrived = true; }); });
    EXPECT_TRUE(driver.waitForNetwork([&] { return arrived; }, 5));
    worker.join();
    EXPECT_TRUE(driver.waitForNetwork(5));
    // A predicate that never holds fails once 0.05 has passed.
    EXPECT_FALSE(driver.waitForNetwork([] { return false; }, 0.05));
}

TEST_F(DriverTest, DumpDescribesTheVisibleTreeAlertsTipAndOpenedAddresses) {
    // The provider's text is what the dump reports as tip.
    driver.setTipTextProvider([] { return std::optional<std::string>("登录成功!"); });
    driver.tapText("打开");
    driver.tapText("弹窗");
    // Snapshots are taken with the alert up, before the dump is read.
    driver.snapshot("driver-demo-alert");
    const auto dump = nlohmann::json::parse(driver.dumpJSON());
    EXPECT_EQ(dump["screen"], "DemoScreen");
    EXPECT_EQ(dump["tip"], "登录成功!");
    EXPECT_EQ(dump["openedURLs"], nlohmann::json::array({"tel://4008001234"}));
    ASSERT_EQ(dump["alerts"].size(), 1u);
    EXPECT_EQ(dump["alerts"][0]["title"], "温馨提示");
    EXPECT_EQ(dump["alerts"][0]["buttons"], nlohmann::json::array({"取消", "确定"}));
    bool foundSubmit = false;
    // Only visible views are dumped: none of them is hidden, and row 30, outside the table's
    // visible area, is missing.
    for (const auto& v : dump["views"]) {
        EXPECT_FALSE(v["hidden"].get<bool>());
        if (v.value("id", "") == "submit") {
            foundSubmit = true;
            EXPECT_EQ(v["class"], "Button");
            EXPECT_EQ(v["text"], "提交");
            // The frame is dumped as x, y, width, height, matching addButton's Rect.
            EXPECT_EQ(v["frame"], nlohmann::json::array({20, 80, 120, 40}));
        }
        EXPECT_NE(v.value("text", ""), "第 30 行");  // scrolled out of the table
    }
    EXPECT_TRUE(foundSubmit);
}

TEST_F(DriverTest, SnapshotWritesThePngOfTheKeyWindow) {
    const std::string path = driver.snapshot("driver-demo");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(Driver::snapshotDirectory()));
    // A size over 1000 bytes rules out an empty or near-empty file.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
