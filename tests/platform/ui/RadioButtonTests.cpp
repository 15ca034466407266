// The radio-button group: at most one checked button per group, taps and checking in code, the notices the
// delegate gets (button and group), separate groups, released buttons leaving their group, and the placement of
// the image and the title.

#include "platform/ui/controls/RadioButton.h"
#include "platform/ui/controllers/TouchDispatcher.h"

#include "VirtualClockTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {
namespace {

// Records every notice: the tag of the button and the group.
class Recorder : public RadioButtonDelegate {
public:
    // Notices are kept in the order they arrive, each as the button's tag and the group id.
    std::vector<std::pair<std::int64_t, std::string>> notices;
    void didSelectedRadioButton(RadioButton& radioButton, const std::string& groupId) override {
        notices.emplace_back(radioButton.tag(), groupId);
    }
};

// The fixture shares one recorder as the delegate of every button and one 320 by 568 root under a
// touch dispatcher. The dispatcher is declared after root, so root exists when the dispatcher
// takes it.
class RadioButtonTest : public VirtualClockTest {
protected:
    // Four buttons of `group` in a row, 80 x 30 each, tagged 1 to 4.
    std::vector<std::shared_ptr<RadioButton>> addRow(const std::string& group, double y = 100) {
        std::vector<std::shared_ptr<RadioButton>> row;
        for (int i = 0; i < 4; ++i) {
            // Every button gets the shared recorder as its delegate and joins the named group.
            auto button = RadioButton::initWithDelegate(recorder, group);
            button->setTag(i + 1);
            button->setTitle("角色" + std::to_string(i + 1));
            // Buttons sit side by side at x 0, 80, 160 and 240, so their frames never overlap and
            // a centre tap hits only one.
            button->setFrame(Rect(i * 80.0, y, 80, 30));
            root->addSubview(button);
            row.push_back(button);
        }
        // Layout runs before any tap so that frames and subviews are in place for hit testing.
        root->layoutIfNeeded();
        return row;
    }
    static std::vector<bool> states(const std::vector<std::shared_ptr<RadioButton>>& row) {
        std::vector<bool> out;
        // A button counts as on only when checked() and isSelected() agree, so the tests catch the
        // two drifting apart.
        for (const auto& button : row) out.push_back(button->checked() && button->isSelected());
        return out;
    }
    std::shared_ptr<View> tapButton(const RadioButton& button) {
        const Rect frame = button.frame();
        // Buttons are direct subviews of root, so the frame centre is already a root point. The
        // view that took the tap is returned so callers can assert it was the button.
        return touches.tap({frame.x() + frame.width() / 2, frame.y() + frame.height() / 2});
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 320, 568));
    TouchDispatcher touches{root};
};

TEST_F(RadioButtonTest, ButtonsStartUncheckedAndATapChecksOneUnchecksTheOthersAndTellsTheDelegate) {
    auto row = addRow("roles");
    EXPECT_EQ(states(row), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(RadioButton::checkedButtonInGroup("roles"), nullptr);

    // The assert makes sure the tap reached the button, so the state checks test the group and not
    // the hit test.
    ASSERT_EQ(tapButton(*row[2]), row[2]);
    EXPECT_EQ(states(row), (std::vector<bool>{false, false, true, false}));
    ASSERT_EQ(tapButton(*row[0]), row[0]);
    EXPECT_EQ(states(row), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(RadioButton::checkedButtonInGroup("roles"), row[0]);
    // Each tap that checks a button sends one notice with its tag: 3 for the third button, then 1
    // for the first.
    EXPECT_EQ(recorder->notices,
              (std::vector<std::pair<std::int64_t, std::string>>{{3, "roles"}, {1, "roles"}}));
}

TEST_F(RadioButtonTest, ATapOnTheCheckedButtonChangesNothingAndTellsNobody) {
    auto row = addRow("roles");
    // Only the first tap sends a notice. The repeat tap and setChecked(true) on a button that is
    // already checked change nothing.
    tapButton(*row[1]);
    tapButton(*row[1]);
    row[1]->setChecked(true);
    EXPECT_EQ(states(row), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(recorder->notices.size(), 1u);
}

TEST_F(RadioButtonTest, CheckingInCodeActsAsATapAndUncheckingInCodeIsSilent) {
    auto row = addRow("roles");
    // Checking in code moves the check from 4 to 1 and notifies for each, like taps.
    row[3]->setChecked(true);
    row[0]->setChecked(true);
    EXPECT_EQ(states(row), (std::vector<bool>{true, false, false, false}));
    // Unchecking in code leaves the group with no checked button and sends no notice.
    row[0]->setChecked(false);
    EXPECT_EQ(states(row), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(recorder->notices, (std::vector<std::pair<std::int64_t, std::string>>{{4, "roles"}, {1, "roles"}}));
}

TEST_F(RadioButtonTest, GroupsAreSeparateByName) {
    auto first = addRow("first", 100);
    auto second = addRow("second", 200);
    tapButton(*first[0]);
    tapButton(*second[3]);
    EXPECT_EQ(states(first), (std::vector<bool>{true, false, false, false}));
    // Each group keeps its own checked button, so a tap in one group leaves the other unchanged.
    EXPECT_EQ(states(second), (std::vector<bool>{false, false, false, true}));
    // The last notice carries the second group's id with the tag of the fourth button.
    EXPECT_EQ(recorder->notices.back(), (std::pair<std::int64_t, std::string>{4, "second"}));
}

TEST_F(RadioButtonTest, AReleasedButtonLeavesItsGroupAndAGoneDelegateIsNotCalled) {
    auto row = addRow("roles");
    row[1]->setChecked(true);
    // Removing the checked button from its superview takes it out of its group, so three buttons
    // remain and none is checked.
    row[1]->removeFromSuperview();
    row.erase(row.begin() + 1);
    EXPECT_EQ(RadioButton::buttonsInGroup("roles").size(), 3u);
    EXPECT_EQ(RadioButton::checkedButtonInGroup("roles"), nullptr);

    // Dropping the test's only reference to the recorder leaves the buttons without a delegate
    // object, and a tap must still check the button.
    recorder.reset();
    tapButton(*row[0]);
    EXPECT_TRUE(row[0]->checked());
}

TEST_F(RadioButtonTest, TheImageIsAThirteenSquareTwentyFromTheLeftCentredAndTheTitleStartsAt43) {
    auto row = addRow("roles");
    // The image's own size plays no part in the result. The image view gets a 13 by 13 frame
    // regardless.
    auto image = std::make_shared<Image>(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255), 2.0);
    row[0]->setImage(image, ControlStateNormal);
    row[0]->layoutIfNeeded();
    // The image is 20 from the left and centred in the 30-high button at y (30-13)/2 = 8.5.
    EXPECT_EQ(row[0]->imageView()->frame(), Rect(20, 8.5, 13, 13));
    // The title starts at 20 + 13 + 10 = 43 and takes the rest of the 80-point width, 37, at the
    // full height of 30.
    EXPECT_EQ(row[0]->titleLabel()->frame(), Rect(43, 0, 37, 30));
}

}  // namespace
}  // namespace platform::ui
