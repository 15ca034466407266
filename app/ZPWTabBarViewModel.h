#pragma once
// View model of the main tab bar: the tab entries of a tab-bar type, and its part of the tab-item appearance.

#include "app/ZPWTableBarUIModel.h"
#include "common/BaseViewModel.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZPWTabBarViewModel : public BaseViewModel {
    PLATFORM_CLASS(ZPWTabBarViewModel, BaseViewModel)
public:
    ZPWTabBarViewModel() = default;
    // initType: the base initialiser, then the type.
    explicit ZPWTabBarViewModel(std::int64_t eType) : eType_(eType) {}

    std::int64_t eType() const { return eType_; }
    void setEType(std::int64_t type) { eType_ = type; }

    // Type 0: "首页", "活动报名者", "公告", "我的"; type 1: "首页", "公告", "我的"; any other type: none. For types
    // 0 and 1 it also sets the item titles' appearance: normal white, selected "#ee5f50".
    std::vector<std::shared_ptr<ZPWTableBarUIModel>> titlesForTableBarMarketingManagement() const;

private:
    std::int64_t eType_ = 0;
};
