/*
 * Builds the tab's rows once, in the constructor, from the station phone and the bundle's short
 * version. Calling assemblyAccountData again appends a second set of rows. The rule check compares
 * each row's position with the length of its section.
 */
#include "account/ZPWMyAccountViewModel.h"

#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Bundle.h"

namespace {

std::shared_ptr<ZPWMyAccountUIModel> makeRow(std::string icon, std::string title, std::string detail,
                                            std::string arrow, bool bigArrow) {
    auto row = std::make_shared<ZPWMyAccountUIModel>();
    row->setIconName(std::move(icon));
    row->setCellTitle(std::move(title));
    row->setDetalTitle(std::move(detail));
    // Every row made here shows its arrow.
    row->setIsShowArrow(true);
    row->setArrowImageName(std::move(arrow));
    row->setIsArrowBigImage(bigArrow);
    return row;
}

}  // namespace

ZPWMyAccountViewModel::ZPWMyAccountViewModel() : myAccountService_(std::make_shared<ZPWMyAccountService>()) {
    assemblyAccountData();
}

void ZPWMyAccountViewModel::assemblyAccountData() {
    const std::string stationPhone = ZPWUserInfoManagerShared::sharedInstance().stationPhone();
    // Only this row uses the big arrow; the station phone is baked into the title once.
    accountArray_.push_back(makeRow("icon_53", "服务电话: " + stationPhone, "", "icon_52", true));
    bottomArray_.push_back(
        makeRow("icon_57", "关于我们", "V" + platform::Bundle::main().shortVersionString(), "icon_43", false));
    bottomArray_.push_back(makeRow("icon_55", "意见反馈", "", "icon_43", false));
}

bool ZPWMyAccountViewModel::checkSettionIsShowLine(const platform::ui::IndexPath& indexPath) const {
    // Any section other than 0 is checked against the bottom rows.
    const Rows& rows = indexPath.section == 0 ? accountArray_ : bottomArray_;
    // Section 0 has one row, so row 0 gives 0 + 1 == 1 and no rule. In section 1, row 0 gives a
    // rule and row 1 does not.
    return static_cast<std::size_t>(indexPath.row) + 1 != rows.size();
}
