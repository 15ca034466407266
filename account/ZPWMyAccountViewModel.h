#pragma once
// View model of the account tab: the rows of its two sections, made once from the stored station phone and the
// bundle's version. It sends no request.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ZPWMyAccountService.h"
#include "account/ZPWMyAccountUIModel.h"
#include "common/BaseViewModel.h"
#include "platform/ui/lists/IndexPath.h"

class ZPWMyAccountViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWMyAccountViewModel, BaseViewModel)

public:
    using Rows = std::vector<std::shared_ptr<ZPWMyAccountUIModel>>;

    ZPWMyAccountViewModel();

    // Section 0: the service phone; section 1: about (with "V" and the version) and feedback.
    void assemblyAccountData();
    // Whether the row gets a bottom rule: every row but the last of its section.
    bool checkSettionIsShowLine(const platform::ui::IndexPath& indexPath) const;

    Rows& accountArray() { return accountArray_; }
    const Rows& accountArray() const { return accountArray_; }
    Rows& bottomArray() { return bottomArray_; }
    const Rows& bottomArray() const { return bottomArray_; }
    const std::shared_ptr<ZPWMyAccountService>& myAccountService() const { return myAccountService_; }

private:
    Rows accountArray_;
    Rows bottomArray_;
    std::shared_ptr<ZPWMyAccountService> myAccountService_;
};
