/*
 * Tests for the text field and text view. Edits that are typed, pasted or deleted through the
 * shared Keyboard reach the text only after the delegate accepts them, and lengths are counted in
 * UTF-16 units. Focus changes pass through the delegate's begin and end vetoes, and the clear
 * button, return key, secure entry, placeholder and left view each behave according to their mode.
 * RecordingDelegate logs every callback and vetoes according to its flags and a length limit. The
 * TextFieldTest fixture attaches it to a fresh field together with a counter of editing-changed
 * events, and dismisses the process-wide keyboard after each test so that no focus carries over.
 */
#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/textinput/TextView.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "RecordingPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// A delegate that records every call and refuses what it is told to.
class RecordingDelegate : public TextFieldDelegate {
public:
    // One proposed edit as the delegate received it; the defaulted equality lets tests compare
    // whole vectors of changes.
    struct Change {
        TextRange range;
        std::string replacement;
        bool operator==(const Change&) const = default;
    };
    // Lifecycle, clear and return callbacks in call order; character edits go to changes instead.
    std::vector<std::string> calls;
    std::vector<Change> changes;
    std::size_t maxLength = 1000;  // in UTF-16 units, as the screens' typing limits count
    // Each flag is the answer given by the matching should-callback; all start true, so nothing is
    // vetoed unless a test changes one.
    bool allowBegin = true, allowEnd = true, allowClear = true, allowReturn = true;

    bool textFieldShouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
    // Records every proposal, including refused ones, then accepts only if the resulting length
    // fits: current minus replaced plus inserted. For example, "12345" (5) with range {5,0} and
    // "😀" (2) gives 7, which is refused when the limit is 6.
    bool textField(TextField& field, TextRange range, const std::string& replacement) override {
        changes.push_back({range, replacement});
        const std::size_t current = platform::ui::uitest::utf16Length(field.text());
        return current - range.length + platform::ui::uitest::utf16Length(replacement) <= maxLength;
    }
    bool textFieldShouldClear(TextField&) override {
        calls.push_back("shouldClear");
        return allowClear;
    }
    // Always returns a value here, so this delegate always answers the return key.
    std::optional<bool> textFieldShouldReturn(TextField&) override {
        calls.push_back("shouldReturn");
        return allowReturn;
    }
};

class TextFieldTest : public ::testing::Test {
protected:
    // The delegate is attached before any test step so that every callback is recorded; the action
    // counts editing-changed events.
    void SetUp() override {
        field->setDelegate(delegate);
        field->addAction([this](Control&) { ++changedEvents; }, ControlEventEditingChanged);
    }
    // Keyboard::shared() outlives each test, so dismissing it leaves the next test with no editing
    // field.
    void TearDown() override { Keyboard::shared().dismiss(); }

    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{0, 0, 200, 40});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    int changedEvents = 0;
};

// Typed text is offered one character at a time, with offsets in UTF-16 units: 'a' at 0, the emoji
// at 1 covering two units, and '中' at 3. type returns the number of accepted characters.
TEST_F(TextFieldTest, TypingGoesThroughTheDelegateOneCharacterAtATimeInUtf16Units) {
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(Keyboard::shared().type("a😀中"), 3u);
    EXPECT_EQ(field->text(), "a😀中");
    EXPECT_EQ(delegate->changes, (std::vector<RecordingDelegate::Change>{
                                     {{0, 0}, "a"}, {{1, 0}, "😀"}, {{3, 0}, "中"}}));  // the emoji counts 2
    EXPECT_EQ(changedEvents, 3);
    // Backspace removes the last character; the emoji goes as one range of two units.
    EXPECT_TRUE(Keyboard::shared().deleteBackward());
    EXPECT_TRUE(Keyboard::shared().deleteBackward());
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(delegate->changes[3], (RecordingDelegate::Change{{3, 1}, ""}));
    EXPECT_EQ(delegate->changes[4], (RecordingDelegate::Change{{1, 2}, ""}));
    EXPECT_TRUE(Keyboard::shared().deleteBackward());
    EXPECT_FALSE(Keyboard::shared().deleteBackward());  // nothing left
    // Six changes means 3 typed plus 3 deletes; the final backspace on empty text is not offered
    // to the delegate.
    EXPECT_EQ(delegate->changes.size(), 6u);
}

// Typing fills character by character up to the limit, while a paste is offered as one change and
// is taken or refused whole. For example, "123" plus "4😀5" is 3 + 4 = 7 units, which exceeds 6.
TEST_F(TextFieldTest, VetoesFollowTheLengthLimit) {
    struct Case {
        std::string name;
        std::string start;
        std::size_t limit;
        std::string typed;
        std::string pasted;
        std::string expected;
    } cases[] = {
        {"typing stops at the limit", "", 11, "138001380001234", "", "13800138000"},
        {"an emoji does not fit in one remaining unit", "12345", 6, "😀", "", "12345"},
        {"an emoji fits in two", "1234", 6, "😀", "", "1234😀"},
        {"a paste that fits is taken whole", "12", 6, "", "3456", "123456"},
        {"a paste too long is refused whole", "12", 6, "", "34567", "12"},
        {"a paste counting the emoji as two is refused", "123", 6, "", "4😀5", "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.start);
        delegate->maxLength = c.limit;
        ASSERT_TRUE(field->becomeFirstResponder());
        if (!c.typed.empty()) Keyboard::shared().type(c.typed);
        if (!c.pasted.empty()) {
            const bool taken = Keyboard::shared().paste(c.pasted);
            // A paste reports success exactly in the cases where the text changed.
            EXPECT_EQ(taken, c.expected != c.start);
        }
        EXPECT_EQ(field->text(), c.expected);
        // Dismissing ends this case's editing, so the next case's becomeFirstResponder starts
        // again.
        Keyboard::shared().dismiss();
    }
}

TEST_F(TextFieldTest, RefusedEditsSendNoChangeEvents) {
    // A limit of 0 refuses every edit, so type returns 0 and no editing-changed event fires.
    delegate->maxLength = 0;
    field->becomeFirstResponder();
    EXPECT_EQ(Keyboard::shared().type("abc"), 0u);
    EXPECT_FALSE(Keyboard::shared().paste("abc"));
    EXPECT_EQ(changedEvents, 0);
    EXPECT_EQ(field->text(), "");
}

// A refused begin leaves the keyboard hidden, and a refused end keeps the focus. Every ask is
// recorded, but the did-callbacks and control events come only from transitions that happen.
TEST_F(TextFieldTest, EditingLifecycleAndDelegateVetoes) {
    std::vector<std::string> events;
    field->addAction([&](Control&) { events.push_back("begin"); }, ControlEventEditingDidBegin);
    field->addAction([&](Control&) { events.push_back("end"); }, ControlEventEditingDidEnd);

    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    delegate->allowBegin = true;
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowEnd = true;
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "shouldBegin", "didBegin", "shouldEnd",
                                                         "shouldEnd", "didEnd"}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    // After resigning, the keyboard is hidden, so typed characters are dropped.
    EXPECT_EQ(Keyboard::shared().type("x"), 0u);  // no keyboard, no typing
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndEndEditingResignsDescendants) {
    auto parent = std::make_shared<View>(Rect{0, 0, 320, 200});
    auto other = std::make_shared<TextField>(Rect{0, 50, 200, 40});
    parent->addSubview(field);
    parent->addSubview(other);
    field->becomeFirstResponder();
    // The second field taking focus ends editing in the first; endEditing on the parent then
    // resigns the descendant and hides the keyboard.
    other->becomeFirstResponder();
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_TRUE(parent->endEditing(false));
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // A field leaving the window stops editing.
    field->becomeFirstResponder();
    field->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
}

// In WhileEditing mode the button stays hidden while the field is not editing, even with text, and
// appears after layout once editing begins. The text rect ends before the button.
TEST_F(TextFieldTest, ClearButtonShowsWhileEditingWithTextAndAsksTheDelegate) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 100});
    root->addSubview(field);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("abc");
    root->layoutIfNeeded();
    EXPECT_FALSE(field->isClearButtonVisible());
    EXPECT_TRUE(field->clearButton()->isHidden());
    field->becomeFirstResponder();
    root->layoutIfNeeded();
    EXPECT_TRUE(field->isClearButtonVisible());
    EXPECT_FALSE(field->clearButton()->isHidden());
    EXPECT_LE(field->textRectForBounds(field->bounds()).maxX(), field->clearButton()->frame().minX());

    TouchDispatcher touches(root);
    // The centre is converted with a nullptr target because the dispatcher is given this point to
    // tap; the test expects the tap to reach the button.
    const Point onClear = field->clearButton()->convertPointTo(field->clearButton()->bounds().center(), nullptr);
    delegate->allowClear = false;
    // With clearing refused the text stays; once allowed, it empties with one editing-changed
    // event and no delegate change entry.
    touches.tap(onClear);
    EXPECT_EQ(field->text(), "abc");
    delegate->allowClear = true;
    touches.tap(onClear);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changedEvents, 1);
    EXPECT_TRUE(delegate->changes.empty());  // clearing is not a character change
    // With the text now empty, the next layout hides the button again.
    root->layoutIfNeeded();
    EXPECT_TRUE(field->clearButton()->isHidden());
}

TEST_F(TextFieldTest, TapBeginsEditing) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 100});
    root->addSubview(field);
    TouchDispatcher touches(root);
    // (20,20) lies inside the field's 200x40 frame at the root's origin.
    touches.tap({20, 20});
    EXPECT_TRUE(field->isFirstResponder());
}

// Who answers the return key: nobody, a delegate lacking the call (as the login screen's), or one that answers.
enum class ReturnDelegate { None, WithoutTheCall, Refuses, Agrees };

// One row of the return-key table; each row's name becomes its test name.
struct ReturnCase {
    const char* name;
    ReturnDelegate delegate;
    bool exitTarget;  // a target for the did-end-on-exit event
    bool taken;       // what the return key reports, and whether editing ended
    // The expected number of did-end-on-exit events.
    int exits;
};

class TextFieldReturnTest : public TextFieldTest, public ::testing::WithParamInterface<ReturnCase> {};

// Without a return action the return key changes nothing: the field keeps the focus and its text, and what is typed
// next goes on in it. With one, the delegate decides.
TEST_P(TextFieldReturnTest, ReturnEndsEditingOnlyWhereTheFieldHasAReturnAction) {
    // The table shows the return key is taken only with an exit target or an agreeing delegate. A
    // refusing delegate wins over an exit target, and a plain TextFieldDelegate counts the same as
    // none.
    const ReturnCase& c = GetParam();
    // Kept alive by this local for the whole test whatever the field does with it.
    const auto silent = std::make_shared<TextFieldDelegate>();
    switch (c.delegate) {
        case ReturnDelegate::None: field->setDelegate({}); break;
        case ReturnDelegate::WithoutTheCall: field->setDelegate(silent); break;
        case ReturnDelegate::Refuses: delegate->allowReturn = false; break;
        case ReturnDelegate::Agrees: break;
    }
    int exits = 0;
    if (c.exitTarget) field->addAction([&](Control&) { ++exits; }, ControlEventEditingDidEndOnExit);
    ASSERT_TRUE(field->becomeFirstResponder());
    Keyboard::shared().type("ab");

    EXPECT_EQ(Keyboard::shared().pressReturn(), c.taken);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(field->isFirstResponder(), !c.taken);
    EXPECT_EQ(Keyboard::shared().isVisible(), !c.taken);
    // If editing ended the keyboard is hidden and "c" is dropped; otherwise it is appended.
    Keyboard::shared().type("c");
    EXPECT_EQ(field->text(), c.taken ? "ab" : "abc");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TextFieldReturnTest,
    ::testing::Values(ReturnCase{"NoDelegate", ReturnDelegate::None, false, false, 0},
                      ReturnCase{"DelegateWithoutTheCall", ReturnDelegate::WithoutTheCall, false, false, 0},
                      ReturnCase{"NoDelegateButAnExitTarget", ReturnDelegate::None, true, true, 1},
                      ReturnCase{"DelegateRefuses", ReturnDelegate::Refuses, true, false, 0},
                      ReturnCase{"DelegateAgrees", ReturnDelegate::Agrees, false, true, 0},
                      ReturnCase{"DelegateAgreesWithAnExitTarget", ReturnDelegate::Agrees, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The placeholder is displayed and drawn once, in placeholderColor, while the text is empty.
// Secure entry shows one bullet per character, so "ab😀" gives three bullets even though the emoji
// is two UTF-16 units, while text() keeps the real text.
TEST_F(TextFieldTest, SecureEntryDrawsBulletsAndPlaceholderShowsWhenEmpty) {
    field->setPlaceholder("密码");
    EXPECT_EQ(field->displayedText(), "密码");
    platform::ui::uitest::RecordingPainter empty;
    field->draw(empty, field->bounds());
    ASSERT_EQ(empty.texts.size(), 1u);
    EXPECT_EQ(empty.texts[0].text, "密码");
    EXPECT_EQ(empty.texts[0].color, field->placeholderColor());

    field->setSecureTextEntry(true);
    field->setText("ab😀");
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");
    platform::ui::uitest::RecordingPainter secure;
    field->draw(secure, field->bounds());
    ASSERT_EQ(secure.texts.size(), 1u);
    EXPECT_EQ(secure.texts[0].text, "\u2022\u2022\u2022");
    EXPECT_EQ(field->text(), "ab😀");
}

// With mode Always, the 30x20 view sits at the left edge, centred vertically: (40 − 20) / 2 = 10.
// The text rect then starts at its width, 30.
TEST_F(TextFieldTest, LeftViewTakesItsPlaceByMode) {
    auto left = std::make_shared<View>(Rect{0, 0, 30, 20});
    field->setLeftView(left);
    field->layoutIfNeeded();
    EXPECT_TRUE(left->isHidden());  // mode Never
    EXPECT_EQ(field->textRectForBounds(field->bounds()).x(), 0);
    field->setLeftViewMode(TextFieldViewMode::Always);
    field->layoutIfNeeded();
    EXPECT_FALSE(left->isHidden());
    EXPECT_EQ(left->frame(), (Rect{0, 10, 30, 20}));
    EXPECT_EQ(field->textRectForBounds(field->bounds()).x(), 30);
}

class RecordingTextViewDelegate : public TextViewDelegate {
public:
    std::vector<std::string> texts;  // the text at each change
    std::size_t maxLength = 1000;
    // Applies the same length rule as RecordingDelegate but records nothing.
    bool textView(TextView& view, TextRange range, const std::string& replacement) override {
        return platform::ui::uitest::utf16Length(view.text()) - range.length +
                   platform::ui::uitest::utf16Length(replacement) <=
               maxLength;
    }
    void textViewDidChange(TextView& view) override { texts.push_back(view.text()); }
};

// setText never notifies the delegate. Accepted keyboard edits notify once each: "a", "ab", the
// newline from return, then the backspace. With a limit of 3, pasting "cd" gives 2 + 2 = 4, which
// is refused and unrecorded.
TEST(TextViewTest, ReportsEachAcceptedEditButNotProgrammaticChanges) {
    auto view = std::make_shared<TextView>(Rect{0, 0, 200, 100});
    auto delegate = std::make_shared<RecordingTextViewDelegate>();
    view->setDelegate(delegate);
    view->setText("start");
    EXPECT_TRUE(delegate->texts.empty());
    view->setText("");
    ASSERT_TRUE(view->becomeFirstResponder());
    Keyboard::shared().type("ab");
    Keyboard::shared().pressReturn();
    Keyboard::shared().deleteBackward();
    delegate->maxLength = 3;
    EXPECT_FALSE(Keyboard::shared().paste("cd"));
    EXPECT_EQ(delegate->texts, (std::vector<std::string>{"a", "ab", "ab\n", "ab"}));
    Keyboard::shared().dismiss();
    EXPECT_FALSE(view->isEditing());
}

// Once the only shared_ptr to the delegate leaves scope, delegate() is null and edits are accepted
// with no veto.
TEST(TextViewTest, DelegateIsWeak) {
    auto view = std::make_shared<TextView>();
    {
        auto delegate = std::make_shared<RecordingTextViewDelegate>();
        view->setDelegate(delegate);
    }
    EXPECT_EQ(view->delegate(), nullptr);
    view->becomeFirstResponder();
    EXPECT_EQ(Keyboard::shared().type("ok"), 2u);
    EXPECT_EQ(view->text(), "ok");
    Keyboard::shared().dismiss();
}

}  // namespace
}  // namespace platform::ui
