// A desktop's keyboard on the text inputs: editing at the caret (each edit through the delegate with its UTF-16
// range), the blinking caret on the virtual clock, Tab through a screen's fields, the return key, and the keys
// alerts answer.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/textinput/TextView.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/controllers/Window.h"

#include "RecordingPainter.h"
#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

using Key = KeyboardKey;

// Records each edit it is asked about; refuses those that would exceed `maxLength` UTF-16 units, and can move the
// focus on the return key as the screens' delegates do.
class EditRecorder : public TextFieldDelegate {
public:
    std::vector<std::pair<TextRange, std::string>> asked;
    std::size_t maxLength = 100;
    bool allowBegin = true;
    std::weak_ptr<TextField> next;
    bool textFieldShouldBeginEditing(TextField&) override { return allowBegin; }
    bool textField(TextField& field, TextRange range, const std::string& replacement) override {
        asked.emplace_back(range, replacement);
        return uitest::utf16Length(field.text()) - range.length + uitest::utf16Length(replacement) <= maxLength;
    }
    std::optional<bool> textFieldShouldReturn(TextField&) override {
        if (auto n = next.lock()) n->becomeFirstResponder();
        return true;
    }
};

class DesktopKeysTest : public VirtualClockTest {
protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        window->makeKeyAndVisible();
        // Tree order differs from reading order: Tab follows what is on screen.
        window->addSubview(lower);
        window->addSubview(upper);
        window->addSubview(right);
        lower->setDelegate(recorder);
    }
    Keyboard& keyboard() { return Keyboard::shared(); }
    std::shared_ptr<Responder> focused() { return Responder::currentFirstResponder(); }

    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<TextField> upper = std::make_shared<TextField>(Rect{20, 100, 130, 40});
    std::shared_ptr<TextField> right = std::make_shared<TextField>(Rect{170, 100, 130, 40});
    std::shared_ptr<TextField> lower = std::make_shared<TextField>(Rect{20, 200, 280, 40});
    std::shared_ptr<EditRecorder> recorder = std::make_shared<EditRecorder>();
};

struct EditCase {
    const char* name;
    std::vector<Key> keys;
    std::string typed;  // typed after the keys
    std::string text;
    std::size_t caret;
    std::vector<std::pair<TextRange, std::string>> asked;
};

class CaretEditTest : public DesktopKeysTest, public ::testing::WithParamInterface<EditCase> {};

// From "a😀中" with the caret at the end (UTF-16 length 4: the emoji counts two units).
TEST_P(CaretEditTest, KeysMoveAndEditAtTheCaretThroughTheDelegate) {
    const EditCase& c = GetParam();
    lower->setText("a😀中");
    ASSERT_TRUE(lower->becomeFirstResponder());
    for (Key key : c.keys) keyboard().pressKey(key);
    if (!c.typed.empty()) keyboard().type(c.typed);
    EXPECT_EQ(lower->text(), c.text);
    EXPECT_EQ(lower->selectedRange(), (TextRange{c.caret, 0}));
    EXPECT_EQ(recorder->asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CaretEditTest,
    ::testing::Values(
        EditCase{"LeftThenTypeInsertsBeforeTheLastCharacter", {Key::Left}, "x", "a😀x中", 4, {{{3, 0}, "x"}}},
        EditCase{"LeftPassesASurrogatePairWhole", {Key::Left, Key::Left}, "x", "ax😀中", 2, {{{1, 0}, "x"}}},
        EditCase{"HomeThenDeleteRemovesTheFirstCharacter", {Key::Home, Key::Delete}, "", "😀中", 0, {{{0, 1}, ""}}},
        EditCase{"DeleteAfterTheCaretTakesASurrogatePairWhole", {Key::Home, Key::Right, Key::Delete}, "", "a中", 1,
                 {{{1, 2}, ""}}},
        EditCase{"BackspaceAtTheCaretDeletesBeforeIt", {Key::Left, Key::Backspace}, "", "a中", 1, {{{1, 2}, ""}}},
        EditCase{"DeleteAtTheEndAsksNothing", {Key::Delete}, "", "a😀中", 4, {}},
        EditCase{"RightAtTheEndAndLeftAtTheStartStay", {Key::Right, Key::Home, Key::Left}, "", "a😀中", 0, {}},
        EditCase{"EndAfterHomeGoesBack", {Key::Home, Key::End}, "z", "a😀中z", 5, {{{4, 0}, "z"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopKeysTest, ARefusedEditAtTheCaretChangesNothing) {
    lower->setText("abc");
    ASSERT_TRUE(lower->becomeFirstResponder());
    keyboard().pressKey(Key::Home);
    recorder->maxLength = 3;
    EXPECT_EQ(keyboard().type("x"), 0u);
    EXPECT_EQ(lower->text(), "abc");
    // A deletion the delegate refuses.
    recorder->asked.clear();
    recorder->maxLength = 0;
    EXPECT_FALSE(keyboard().pressKey(Key::Delete));
    EXPECT_EQ(lower->text(), "abc");
    EXPECT_EQ(recorder->asked, (std::vector<std::pair<TextRange, std::string>>{{{0, 1}, ""}}));
}

TEST_F(DesktopKeysTest, TextViewHomeAndEndKeepToTheCaretsLine) {
    auto view = std::make_shared<TextView>(Rect{20, 300, 280, 100});
    window->addSubview(view);
    view->setText("ab\ncd\nef");
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange({4, 0});
    keyboard().pressKey(Key::Home);
    EXPECT_EQ(view->selectedRange().location, 3u);
    keyboard().pressKey(Key::End);
    EXPECT_EQ(view->selectedRange().location, 5u);
    keyboard().pressKey(Key::Delete);  // the line break
    EXPECT_EQ(view->text(), "ab\ncdef");
}

TEST_F(DesktopKeysTest, TheCaretBlinksOnlyWhereTheWindowTurnsItOn) {
    auto& loop = RunLoop::main();
    const std::size_t timers = loop.timerCount();
    ASSERT_TRUE(lower->becomeFirstResponder());
    // Headless: no caret and no timer, so snapshots and settling tests see nothing of it.
    EXPECT_FALSE(keyboard().isCaretVisibleIn(*lower));
    EXPECT_EQ(loop.timerCount(), timers);
    uitest::RecordingPainter headless;
    lower->draw(headless, lower->bounds());
    EXPECT_EQ(headless.fills, 0);

    keyboard().setShowsCaret(true);
    EXPECT_TRUE(keyboard().isCaretVisibleIn(*lower));
    EXPECT_FALSE(keyboard().isCaretVisibleIn(*upper));
    uitest::RecordingPainter shown;
    lower->draw(shown, lower->bounds());
    EXPECT_EQ(shown.fills, 1);
    loop.advance(Keyboard::kCaretBlinkInterval);
    EXPECT_FALSE(keyboard().isCaretVisibleIn(*lower));
    uitest::RecordingPainter hidden;
    lower->draw(hidden, lower->bounds());
    EXPECT_EQ(hidden.fills, 0);
    loop.advance(Keyboard::kCaretBlinkInterval);
    EXPECT_TRUE(keyboard().isCaretVisibleIn(*lower));
    // Each edit or move shows it solid and starts the blink over.
    loop.advance(Keyboard::kCaretBlinkInterval * 0.8);
    keyboard().type("1");
    loop.advance(Keyboard::kCaretBlinkInterval * 0.8);
    EXPECT_TRUE(keyboard().isCaretVisibleIn(*lower));
    loop.advance(Keyboard::kCaretBlinkInterval * 0.4);
    EXPECT_FALSE(keyboard().isCaretVisibleIn(*lower));
    keyboard().pressKey(Key::Left);
    EXPECT_TRUE(keyboard().isCaretVisibleIn(*lower));
    // Focus elsewhere: the caret follows; no focus: the timer goes.
    keyboard().pressKey(Key::Tab);
    EXPECT_TRUE(keyboard().isCaretVisibleIn(*upper));
    EXPECT_FALSE(keyboard().isCaretVisibleIn(*lower));
    keyboard().dismiss();
    EXPECT_EQ(loop.timerCount(), timers);
}

TEST_F(DesktopKeysTest, AClickPutsTheCaretNearItInTheWindow) {
    keyboard().setShowsCaret(true);
    lower->setText("0123456789");
    TouchDispatcher touches(window);
    // Left of the text's middle: the caret goes into the text, not to its end.
    touches.tap({20 + 2, 220});
    ASSERT_TRUE(lower->isFirstResponder());
    EXPECT_EQ(lower->selectedRange(), (TextRange{0, 0}));
    touches.tap({299, 220});
    EXPECT_EQ(lower->selectedRange(), (TextRange{10, 0}));
    touches.tap({20 + 30, 220});
    const std::size_t caret = lower->selectedRange().location;
    EXPECT_GT(caret, 0u);
    EXPECT_LT(caret, 10u);
}

TEST_F(DesktopKeysTest, TabMovesThroughTheFieldsInReadingOrderAndRoundAgain) {
    auto hidden = std::make_shared<TextField>(Rect{20, 150, 280, 40});
    hidden->setHidden(true);
    window->addSubview(hidden);
    EXPECT_TRUE(keyboard().pressKey(Key::Tab));
    EXPECT_EQ(focused(), upper);
    keyboard().pressKey(Key::Tab);
    EXPECT_EQ(focused(), right);
    keyboard().pressKey(Key::Tab);
    EXPECT_EQ(focused(), lower);
    keyboard().pressKey(Key::Tab);
    EXPECT_EQ(focused(), upper);
    keyboard().pressKey(Key::BackTab);
    EXPECT_EQ(focused(), lower);
    // Typing goes where Tab put the focus.
    keyboard().type("pw");
    EXPECT_EQ(lower->text(), "pw");
    EXPECT_EQ(upper->text(), "");
    // A field whose delegate will not begin editing is passed over.
    recorder->allowBegin = false;
    keyboard().pressKey(Key::BackTab);
    keyboard().pressKey(Key::Tab);
    EXPECT_EQ(focused(), upper);
}

TEST_F(DesktopKeysTest, ReturnDoesWhatTheFieldsReturnActionSays) {
    // No return action (no delegate answers it, no exit target): Enter changes nothing, and typing goes on there.
    ASSERT_TRUE(upper->becomeFirstResponder());
    keyboard().type("138");
    EXPECT_FALSE(keyboard().pressKey(Key::Return));
    EXPECT_TRUE(upper->isEditing());
    EXPECT_EQ(focused(), upper);
    keyboard().type("00");
    EXPECT_EQ(upper->text(), "13800");
    // A delegate that moves to the next field keeps editing there.
    recorder->next = right;
    ASSERT_TRUE(lower->becomeFirstResponder());
    EXPECT_TRUE(keyboard().pressKey(Key::Return));
    EXPECT_EQ(focused(), right);
    // A text view takes the return as a line break.
    auto view = std::make_shared<TextView>(Rect{20, 300, 280, 100});
    window->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    keyboard().pressKey(Key::Return);
    EXPECT_EQ(view->text(), "\n");
    EXPECT_EQ(focused(), view);
}

struct AlertKeyCase {
    const char* name;
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    Key key;
    long answered;  // -1: the key is not taken and the alert stays
};

class AlertKeyTest : public DesktopKeysTest, public ::testing::WithParamInterface<AlertKeyCase> {};

TEST_P(AlertKeyTest, EscapeIsTheCancelOrOnlyButtonAndEnterTheLast) {
    const AlertKeyCase& c = GetParam();
    std::vector<long> answers;
    auto alert = AlertView::showWithTitle("温馨提示", "账号不能为空！", c.cancel, c.others,
                                          [&](AlertView&, long index) { answers.push_back(index); });
    EXPECT_EQ(keyboard().pressKey(c.key), c.answered >= 0);
    if (c.answered >= 0) {
        EXPECT_EQ(answers, std::vector<long>{c.answered});
        EXPECT_EQ(AlertView::topAlert(), nullptr);
    } else {
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(AlertView::topAlert(), alert);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AlertKeyTest,
    ::testing::Values(AlertKeyCase{"EscapeOnTheOnlyButton", std::nullopt, {"确定"}, Key::Escape, 0},
                      AlertKeyCase{"EnterOnTheOnlyButton", std::nullopt, {"确定"}, Key::Return, 0},
                      AlertKeyCase{"EscapeIsCancel", "稍后再说", {"现在更新"}, Key::Escape, 0},
                      AlertKeyCase{"EnterIsTheLast", "稍后再说", {"现在更新"}, Key::Return, 1},
                      AlertKeyCase{"EnterIsTheLastOfSeveral", "取消", {"一", "二"}, Key::Return, 2},
                      AlertKeyCase{"EscapeWithoutCancelAmongSeveralDoesNothing", std::nullopt, {"一", "二"},
                                   Key::Escape, -1},
                      AlertKeyCase{"OtherKeysAreNotTheAlerts", "取消", {}, Key::Tab, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopKeysTest, AnAlertKeepsTheKeysFromTheFieldsBeneath) {
    ASSERT_TRUE(upper->becomeFirstResponder());
    AlertView::showWithTitle("温馨提示", "密码只能输入6-16个字母、数字、下划线！", std::nullopt, {"确定"});
    ASSERT_TRUE(keyboard().modalKeyTarget());
    EXPECT_FALSE(keyboard().pressKey(Key::Tab));
    EXPECT_FALSE(keyboard().pressKey(Key::Backspace));
    EXPECT_EQ(focused(), upper);
    EXPECT_TRUE(keyboard().pressKey(Key::Return));
    EXPECT_EQ(keyboard().modalKeyTarget(), nullptr);
    EXPECT_TRUE(keyboard().pressKey(Key::Tab));
    EXPECT_EQ(focused(), right);
}

}  // namespace
}  // namespace platform::ui
