// Scripts against a small screen under the virtual clock: each command, the failing line's report, the files
// written; and the program's arguments.

#include "TestHost.h"

#include "app/AppMain.h"
#include "app/ScriptRunner.h"
#include "common/ZPWLoading.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/textinput/TextField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform::ui;
using platform::testing::Driver;

namespace {

class DigitsOnly : public TextFieldDelegate {
public:
    bool textField(TextField&, TextRange, const std::string& replacement) override {
        // A replacement is refused if it holds any character that is not a digit. An empty
        // replacement, as in a deletion, finds no such character and so is allowed.
        return replacement.find_first_not_of("0123456789") == std::string::npos;
    }
};

// A label, a digits-only field, a button that asks with an alert, a button that shows a tip, a label under a
// transparent button, and a two-page pager.
class DemoScreen : public ViewController {
    PLATFORM_CLASS(DemoScreen, ViewController)
public:
    std::shared_ptr<TextField> phone;
    std::shared_ptr<ScrollView> pager;
    // Collects the index of each alert button pressed, with the cancel button at 0 and the other
    // button at 1.
    std::vector<long> answers;

    void viewDidLoad() override {
        auto root = view();
        root->setBackgroundColor(Color::white());
        auto label = std::make_shared<Label>(Rect{20, 40, 200, 30});
        label->setText("你好");
        root->addSubview(label);

        phone = std::make_shared<TextField>(Rect{20, 80, 200, 30});
        phone->setPlaceholder("手机号");
        phone->setAccessibilityIdentifier("phone");
        phone->setDelegate(digits_);
        root->addSubview(phone);

        auto ask = Button::buttonWithType(ButtonType::Custom);
        ask->setFrame({20, 120, 100, 40});
        ask->setTitle("提交");
        ask->addAction(
            [this](Control&) {
                AlertView::showWithTitle(std::string("确认"), std::string("提交吗?"), std::string("取消"), {"好"},
                                         [this](AlertView&, long index) { answers.push_back(index); });
            },
            ControlEventTouchUpInside);
        root->addSubview(ask);

        auto save = Button::buttonWithType(ButtonType::Custom);
        save->setFrame({140, 120, 100, 40});
        save->setTitle("保存");
        // The action captures the root view only weakly, so the button's handler keeps no strong
        // reference to the view that holds the button.
        std::weak_ptr<View> weakRoot = root;
        save->addAction(
            [weakRoot](Control&) { ZPWLoading::ZPWToolTipInWindow(std::string("已保存"), weakRoot.lock()); },
            ControlEventTouchUpInside);
        root->addSubview(save);

        auto covered = std::make_shared<Label>(Rect{20, 200, 200, 30});
        covered->setText("盖住");
        root->addSubview(covered);
        auto cover = Button::buttonWithType(ButtonType::Custom);
        // This button fully covers the label's frame (20,200,200,30), so touches meant for the
        // label land on the button instead.
        cover->setFrame({0, 190, 320, 50});
        cover->setAccessibilityIdentifier("cover");
        root->addSubview(cover);

        pager = std::make_shared<ScrollView>(Rect{0, 300, 320, 200});
        pager->setPagingEnabled(true);
        // The content is twice the pager's width, which makes exactly two 320-point pages.
        pager->setContentSize({640, 200});
        root->addSubview(pager);
    }

private:
    std::shared_ptr<DigitsOnly> digits_ = std::make_shared<DigitsOnly>();
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.launch([this] {
            return std::make_shared<apptest::HostDelegate>([this] {
                screen = std::make_shared<DemoScreen>();
                return screen;
            });
        });
        // The folder is named after the running test, so tests never share files, and it is
        // removed both before and after each test.
        folder = std::filesystem::temp_directory_path() /
                 ("script-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    ScriptRunner::Result run(const std::string& script) {
        std::istringstream in(script);
        return runner.run(in);
    }

    Driver driver;
    std::shared_ptr<DemoScreen> screen;
    std::ostringstream out;
    // It is declared after driver and out, so both are already built when the runner is
    // constructed with them.
    ScriptRunner runner{driver, out};
    std::filesystem::path folder;
};

}  // namespace

TEST_F(ScriptRunnerTest, RunsTheCommandsInOrderAndStopsAtTheFirstFailingLine) {
    const auto result = run("# a comment\n"
                            "\n"
                            "expect text:你好\n"
                            "tap id:phone\n"
                            "type 138\n"
                            "expect text:不在这里\n"
                            "type 999\n");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.line, 6u);
    EXPECT_EQ(result.command, "expect text:不在这里");
    EXPECT_EQ(result.describe(), "line 6: `expect text:不在这里`: nothing visible shows \"不在这里\"");
    EXPECT_EQ(screen->phone->text(), "138");  // the line after the failure did not run
}

TEST_F(ScriptRunnerTest, EachCommandFailsWhenThereIsNothingToActOn) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap text:没有", "nothing visible shows \"没有\""},
        {"tap id:none", "nothing visible has the id \"none\""},
        {"tap at:12", "tap at needs X,Y"},
        {"tap 提交", "tap needs id:, text: or at:"},
        {"type 123", "no text field is focused"},
        {"clear", "no text field is focused"},
        {"alert 0", "no alert is showing"},
        {"alert x", "alert needs a button number"},
        {"expect alert:确认", "no alert is showing"},
        {"expect tip:已保存", "no tip is showing"},
        {"expect id:phone2", "nothing visible has the id \"phone2\""},
        {"expect 你好", "expect needs text:, id:, alert: or tip:"},
        {"wait soon", "wait needs a number of seconds"},
        {"swipe sideways", "swipe needs left, right, up or down"},
        {"swipe left from:1,2", "swipe takes at:X,Y after the direction"},
        {"shot", "shot needs a file name"},
        {"jump", "unknown command \"jump\""},
    };
    for (const auto& [command, reason] : cases) {
        SCOPED_TRACE(command);
        // runCommand returns a failure reason, or nothing when the command passes.
        const auto failure = runner.runCommand(command);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, reason);
    }
}

TEST_F(ScriptRunnerTest, TappingCoveredTextNamesWhatCoversIt) {
    // The reported point is the label's centre: 20 + 200/2 = 120 and 200 + 30/2 = 215, which falls
    // inside the cover button's frame.
    EXPECT_EQ(runner.runCommand("tap text:盖住"),
              "no view showing \"盖住\" takes a touch: a Button with the id \"cover\" covers it at 120,215");
    EXPECT_FALSE(runner.runCommand("tap id:cover"));
}

TEST_F(ScriptRunnerTest, TypingGoesThroughTheFieldsVetoAndClearEmptiesIt) {
    // Typing "13a8 0" leaves 1380, so each character reaches the digits-only delegate on its own
    // and the letter and the space are refused one at a time. Once the field is cleared, the
    // placeholder is what shows.
    EXPECT_TRUE(run("tap text:手机号\ntype 13a8 0\nexpect text:1380\n").passed);
    EXPECT_EQ(screen->phone->text(), "1380");
    EXPECT_TRUE(run("clear\nexpect text:手机号\n").passed);
    EXPECT_EQ(screen->phone->text(), "");
}

TEST_F(ScriptRunnerTest, AlertTapsTheButtonOfTheAlertOnScreen) {
    const auto result = run("tap text:提交\nexpect alert:确认\nexpect text:提交吗?\nalert 1\n");
    EXPECT_TRUE(result.passed) << result.describe();
    EXPECT_EQ(screen->answers, std::vector<long>{1});
    // Pressing a button closes the alert, so a second press finds none.
    EXPECT_EQ(runner.runCommand("alert 0"), "no alert is showing");
    ASSERT_FALSE(runner.runCommand("tap text:提交"));
    // The alert has two buttons, 0 and 1, so 2 is out of range.
    EXPECT_EQ(runner.runCommand("alert 2"), "the alert has no button 2");
}

TEST_F(ScriptRunnerTest, TipsAreSeenWhileShownAndWaitMovesTheClock) {
    const double start = platform::RunLoop::main().now();
    EXPECT_TRUE(run("tap text:保存\nexpect tip:已保存\nwait 2.5\n").passed);
    // wait moves the virtual clock by exactly the seconds given.
    EXPECT_NEAR(platform::RunLoop::main().now() - start, 2.5, 1e-9);
    // After the wait, the tip is gone.
    EXPECT_EQ(runner.runCommand("expect tip:已保存"), "no tip is showing");
}

TEST_F(ScriptRunnerTest, SwipeLeftTurnsAFullWidthPage) {
    // Swiping left on the pager turns exactly one page of its 320-point width; swiping right turns
    // it back to 0.
    EXPECT_TRUE(run("swipe left at:300,400\nwait 1\n").passed);
    EXPECT_EQ(screen->pager->contentOffset().x, 320);
    EXPECT_TRUE(run("swipe right at:20,400\nwait 1\n").passed);
    EXPECT_EQ(screen->pager->contentOffset().x, 0);
}

TEST_F(ScriptRunnerTest, ShotAndDumpWriteTheirFilesAndPrintThePaths) {
    const std::string png = (folder / "screen.png").string();
    const std::string json = (folder / "deep" / "screen.json").string();
    // The alert left open by the first tap appears in the dump, and the JSON file's missing "deep"
    // folder gets created.
    const auto result = run("tap text:提交\nshot " + png + "\ndump " + json + "\n");
    ASSERT_TRUE(result.passed) << result.describe();
    // Each file's path is printed on its own line, in the order the commands ran.
    EXPECT_EQ(out.str(), png + "\n" + json + "\n");

    std::ifstream image(png, std::ios::binary);
    char signature[8] = {};
    image.read(signature, 8);
    // A PNG file's signature puts these three letters after its first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    std::ifstream file(json);
    const auto dump = nlohmann::json::parse(file);
    EXPECT_EQ(dump["screen"], "DemoScreen");
    bool sawLabel = false;
    for (const auto& view : dump["views"]) {
        if (view.value("text", "") != "你好") continue;
        sawLabel = true;
        EXPECT_EQ(view["class"], "Label");
        EXPECT_EQ(view["frame"], nlohmann::json::array({20.0, 40.0, 200.0, 30.0}));
    }
    EXPECT_TRUE(sawLabel);
    ASSERT_EQ(dump["alerts"].size(), 1u);
    EXPECT_EQ(dump["alerts"][0]["title"], "确认");
    EXPECT_EQ(dump["alerts"][0]["buttons"], nlohmann::json::array({"取消", "好"}));
    EXPECT_TRUE(dump.contains("tip"));
    EXPECT_TRUE(dump["openedURLs"].is_array());
}

TEST(AppMainTest, ArgumentsNameTheScriptOrAreRefused) {
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> script;
        bool error;
        bool help;
    };
    // "-" is taken as a script name like any other. A --script with nothing after it, or an
    // unknown flag, sets the error, and --help sets only help.
    const Case cases[] = {
        {{"merchant-app"}, std::nullopt, false, false},
        {{"merchant-app", "--script", "tour.txt"}, "tour.txt", false, false},
        {{"merchant-app", "--script", "-"}, "-", false, false},
        {{"merchant-app", "--script"}, std::nullopt, true, false},
        {{"merchant-app", "--window"}, std::nullopt, true, false},
        {{"merchant-app", "--help"}, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        const auto options = AppMain::parseArguments(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(options.script, c.script);
        EXPECT_EQ(!options.error.empty(), c.error);
        EXPECT_EQ(options.help, c.help);
    }
}
