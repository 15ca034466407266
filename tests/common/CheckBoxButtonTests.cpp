// The check box: image and title placement, delegate calls on changes only (taps and setChecked), the weakly
// held delegate, and both states as drawn (with snapshots for people to look at).

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/ZPWCheckBoxButton.h"
#include "platform/ui/text/Font.h"
#include "tests/support/ControlTestFixture.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace platform::ui;

// Records every change it is told about.
class Recorder : public ZPWCheckBoxButtonDelegate {
public:
    std::vector<bool> changes;
    void didSelectedCheckBox(ZPWCheckBoxButton& /*checkBox*/, bool checked) override { changes.push_back(checked); }
};

class CheckBoxTest : public testsupport::ControlTestFixture {
protected:
    // A box as the login screen makes it: unchecked image "icon_450", checked image "login_checkbox".
    std::shared_ptr<ZPWCheckBoxButton> addBox(std::weak_ptr<ZPWCheckBoxButtonDelegate> delegate,
                                              Rect frame = {35, 100, 80, 20}) {
        auto box = ZPWCheckBoxButton::initWithDelegate(std::move(delegate), Image::named("icon_450"),
                                                       Image::named("login_checkbox"));
        box->setFrame(frame);
        box->setTitle("记住账号", ControlStateNormal);
        box->setTitleColor(CommUtls::colorWithHexString("#666666"), ControlStateNormal);
        box->titleLabel()->setFont(Font::systemFont(10));
        rootView()->addSubview(box);
        box->layoutIfNeeded();
        return box;
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(CheckBoxTest, ImageIsANineSquareAtTheLeftCentredVerticallyAndTitleStartsAt14) {
    struct Case {
        double height;
        double imageY;
    };
    for (const Case c : {Case{20, 5.5}, Case{9, 0}, Case{31, 11}}) {
        SCOPED_TRACE(c.height);
        auto box = addBox(recorder, {35, 100, 80, c.height});
        EXPECT_EQ(box->imageView()->frame(), Rect(0, c.imageY, 9, 9));
        EXPECT_EQ(box->titleLabel()->frame(), Rect(14, 0, 66, c.height));
    }
}

TEST_F(CheckBoxTest, SettingCheckedOnANewBoxNotifiesOnceAndRepeatsNotifyNothing) {
    auto box = addBox(recorder);
    box->setChecked(false);  // already unchecked
    EXPECT_TRUE(recorder->changes.empty());

    box->setChecked(true);
    box->setChecked(true);
    EXPECT_EQ(recorder->changes, std::vector<bool>{true});
    EXPECT_TRUE(box->checked());
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(box->currentImage()->name(), "login_checkbox");

    box->setChecked(false);
    EXPECT_EQ(recorder->changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(box->currentImage()->name(), "icon_450");
}

TEST_F(CheckBoxTest, EachTapTogglesAndNotifiesWithTheNewState) {
    auto box = addBox(recorder);
    ASSERT_EQ(driver.tap(box), box);
    EXPECT_TRUE(box->checked());
    ASSERT_EQ(driver.tap(box), box);
    EXPECT_FALSE(box->checked());
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(recorder->changes, (std::vector<bool>{true, false}));

    // A tap on the title toggles as well: the whole button takes the touch.
    driver.tapText("记住账号");
    EXPECT_EQ(recorder->changes, (std::vector<bool>{true, false, true}));
}

TEST_F(CheckBoxTest, DelegateIsHeldWeaklyAndABoxWithoutOneStillToggles) {
    auto box = addBox(recorder);
    EXPECT_EQ(box->delegate(), recorder);
    recorder.reset();
    EXPECT_EQ(box->delegate(), nullptr);
    driver.tap(box);
    EXPECT_TRUE(box->checked());

    // A delegate that does not answer the call is simply not told.
    auto silent = std::make_shared<ZPWCheckBoxButtonDelegate>();
    box->setDelegate(silent);
    box->setChecked(false);
    EXPECT_FALSE(box->checked());
    EXPECT_TRUE(box->isExclusiveTouch());
}

// Drawn, the two states differ in their square only: the title is the same text in the same place, and a box
// checked and then unchecked again draws as one never checked.
TEST_F(CheckBoxTest, BothStatesAsDrawnDifferInTheirSquareOnly) {
    auto unchecked = addBox(recorder, {35, 100, 80, 20});
    auto checked = addBox(recorder, {35, 140, 80, 20});
    checked->setChecked(true);
    EXPECT_FALSE(driver.snapshot("check-box-states").empty());
    const auto square = [](const std::shared_ptr<ZPWCheckBoxButton>& box) {
        return platform::testing::Driver::windowFrame(*box->imageView());
    };
    const auto title = [](const std::shared_ptr<ZPWCheckBoxButton>& box) {
        return platform::testing::Driver::windowFrame(*box->titleLabel());
    };
    const testsupport::PixelProbe drawn(driver.render());
    EXPECT_TRUE(drawn.showsDetail(square(unchecked)));
    EXPECT_TRUE(drawn.showsDetail(square(checked)));
    EXPECT_FALSE(drawn.sameAs(square(checked), drawn, square(unchecked)));
    EXPECT_TRUE(drawn.showsDetail(title(unchecked)));
    EXPECT_TRUE(drawn.sameAs(title(checked), drawn, title(unchecked)));

    checked->setChecked(false);
    const testsupport::PixelProbe again(driver.render());
    EXPECT_TRUE(again.sameAs(square(checked), drawn, square(unchecked)));
}

}  // namespace
