/*
 * Builds the home grid's button models from a fixed table. Each row is turned into the dictionary
 * form that ButtonModel::modelWithDict reads.
 */
#include "marketing/ZPWHomeViewModel.h"

using platform::Value;

void ZPWHomeViewModel::loadButtonData() {
    struct Entry {
        const char* name;
        const char* dicon;
        const char* nicon;
    };
    // Each row holds a name and two icon names, stored under the keys "dicon" and "nicon". The
    // last three rows use the same icon for both.
    static constexpr Entry kEntries[] = {
        {"品牌录入", "icon_17", "icon_17_1"}, {"发布中心", "icon_06", "icon_06_1"},
        {"广告管理", "icon_07", "icon_07_1"}, {"税票申请", "icon_09", "icon_09_1"},
        {"效果统计", "icon_10", "icon_10_1"}, {"账户中心", "icon_s16", "icon_s16_1"},
        {"鹭影速递", "icon_12", "icon_12"},   {"银帆社", "icon_13", "icon_13"},
        {"青石同盟", "icon_14", "icon_14"},
    };
    // Clearing first makes a second call replace the nine entries instead of appending another
    // nine.
    buttonArray_.clear();
    for (const auto& entry : kEntries)
        buttonArray_.push_back(ButtonModel::modelWithDict(Value(Value::Dictionary{
            {"dicon", Value(entry.dicon)}, {"nicon", Value(entry.nicon)}, {"name", Value(entry.name)}})));
}
