// The account tab's rows from the login-data store and the bundle, the rule of each row, and the cell's arrow
// sizes.

#include "account/ZPWMallMyAccountViewModel.h"
#include "account/ZPWMyAccountCell.h"
#include "account/ZPWMyAccountViewModel.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/ControlTestFixture.h"

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// The control fixture supplies rootView, which hosts the cell in the arrow test.
class AccountTabTest : public testsupport::ControlTestFixture {};

TEST_F(AccountTabTest, RowsComeFromTheStoredStationPhoneAndTheVersion) {
    // Saved before the view model is built, so the phone row it builds shows this number after its
    // label.
    ZPWUserInfoManagerShared::sharedInstance().saveStatusAndStationPhone("028-85551234");
    ZPWMyAccountViewModel viewModel;
    ASSERT_EQ(viewModel.accountArray().size(), 1u);
    ASSERT_EQ(viewModel.bottomArray().size(), 2u);
    const auto& phone = *viewModel.accountArray()[0];
    EXPECT_EQ(phone.cellTitle(), "服务电话: 028-85551234");
    EXPECT_EQ(phone.iconName(), "icon_53");
    EXPECT_EQ(phone.arrowImageName(), "icon_52");
    EXPECT_TRUE(phone.isShowArrow() && phone.isArrowBigImage());
    const auto& about = *viewModel.bottomArray()[0];
    EXPECT_EQ(about.cellTitle(), "关于我们");
    EXPECT_EQ(about.detalTitle(), "V" + platform::Bundle::main().shortVersionString());
    EXPECT_FALSE(about.isArrowBigImage());
    EXPECT_EQ(viewModel.bottomArray()[1]->cellTitle(), "意见反馈");
    EXPECT_EQ(viewModel.bottomArray()[1]->iconName(), "icon_55");
    // Both the account and the mall account view models come with a service already attached.
    EXPECT_TRUE(viewModel.myAccountService());
    EXPECT_TRUE(ZPWMallMyAccountViewModel().myAccountService());
}

TEST_F(AccountTabTest, EveryRowButTheLastOfItsSectionHasARule) {
    ZPWMyAccountViewModel viewModel;
    // Read as forRow(row, section): section 0 has one row, so row 0 is its last and gets no rule;
    // in section 1 only row 0 of two gets one.
    EXPECT_FALSE(viewModel.checkSettionIsShowLine(IndexPath::forRow(0, 0)));
    EXPECT_TRUE(viewModel.checkSettionIsShowLine(IndexPath::forRow(0, 1)));
    EXPECT_FALSE(viewModel.checkSettionIsShowLine(IndexPath::forRow(1, 1)));
    EXPECT_FALSE(viewModel.checkSettionIsShowLine(IndexPath::forRow(1, 5)));  // any other section reads section 1
}

TEST_F(AccountTabTest, ABigArrowStaysBigAndNoArrowClearsTheImage) {
    auto cell = std::make_shared<ZPWMyAccountCell>(TableViewCellStyle::Default, "UsedCell");
    cell->setFrame(Rect{0, 0, 320, 40});
    rootView()->addSubview(cell);
    ZPWMyAccountUIModel small;
    small.setIsShowArrow(true);
    small.setArrowImageName("icon_43");
    // The second argument controls the rule: true shows it, false hides it.
    cell->setCellData(small, true);
    cell->layoutIfNeeded();
    // Without the big flag the arrow is 4.5 by 9.
    EXPECT_EQ(cell->markImageVew()->frame().size, (Size{4.5, 9}));
    EXPECT_FALSE(cell->lineView()->isHidden());

    ZPWMyAccountUIModel big;
    big.setIsShowArrow(true);
    big.setIsArrowBigImage(true);
    big.setArrowImageName("icon_52");
    cell->setCellData(big, false);
    cell->layoutIfNeeded();
    // The big arrow is 15 by 16, 10 points in from the right edge and centred in the 40-high cell:
    // x = 320 - 10 - 15 = 295, y = (40 - 16) / 2 = 12.
    EXPECT_EQ(cell->markImageVew()->frame(), (Rect{320 - 10 - 15, 12, 15, 16}));
    EXPECT_TRUE(cell->lineView()->isHidden());

    ZPWMyAccountUIModel none;
    cell->setCellData(none, true);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->markImageVew()->image());
    // An empty model clears the image, but the frame keeps the last big size.
    EXPECT_EQ(cell->markImageVew()->frame().size, (Size{15, 16}));  // once big, always big
}

}  // namespace
