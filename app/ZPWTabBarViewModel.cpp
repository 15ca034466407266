/*
 * Builds the tab entries from fixed tables of titles and image names, chosen by eType_, turning
 * each row into a ZPWTableBarUIModel. Building for type 0 or 1 also sets the tab-item title
 * colours through TabBarItem's static appearance setters.
 */
#include "app/ZPWTabBarViewModel.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/ui/controllers/TabBarItem.h"

using platform::ui::Image;
using platform::ui::TabBarItem;
using platform::ui::TextAttributes;

namespace {

struct Entry {
    const char* title;
    const char* normalImage;
    const char* selectedImage;
};

// Both images are looked up by name each time the entries are built; the tables hold only names.
std::shared_ptr<ZPWTableBarUIModel> makeEntry(const Entry& entry) {
    return std::make_shared<ZPWTableBarUIModel>(entry.title, Image::named(entry.normalImage),
                                                Image::named(entry.selectedImage));
}

}  // namespace

std::vector<std::shared_ptr<ZPWTableBarUIModel>> ZPWTabBarViewModel::titlesForTableBarMarketingManagement() const {
    static constexpr Entry kMarketing[] = {{"首页", "tab_1_normal", "tab_1_selected"},
                                           {"活动报名者", "iconfont-qizi", "iconfont-qizi-1"},
                                           {"公告", "tab_3_normal", "tab_3_selected"},
                                           {"我的", "tab_4_normal", "tab_4_selected"}};
    // Type 1 is the type 0 table without the "活动报名者" row.
    static constexpr Entry kShort[] = {{"首页", "tab_1_normal", "tab_1_selected"},
                                       {"公告", "tab_3_normal", "tab_3_selected"},
                                       {"我的", "tab_4_normal", "tab_4_selected"}};
    std::vector<std::shared_ptr<ZPWTableBarUIModel>> entries;
    if (eType_ == 0) {
        for (const auto& e : kMarketing) entries.push_back(makeEntry(e));
    } else if (eType_ == 1) {
        for (const auto& e : kShort) entries.push_back(makeEntry(e));
    } else {
        // Any other type returns an empty list before the appearance setters, so those stay as
        // earlier calls left them.
        return entries;
    }
    // Reached only after entries were built.
    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, platform::ui::Color::white()},
                                                 platform::ui::ControlStateNormal);
    TabBarItem::setAppearanceTitleTextAttributes({std::nullopt, CommUtls::colorWithHexString("#ee5f50")},
                                                 platform::ui::ControlStateSelected);
    return entries;
}
