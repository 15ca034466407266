/*
 * Stores a tab item's per-state title attributes in two places: a map on the item and one
 * appearance map reached through the current Environment, whose mutex guards every read and write.
 * titleFont and titleColor resolve a state in a fixed order. They check the item's map, then the
 * appearance map, first for the requested state and then for the normal state. When all four
 * lookups miss they fall back to built-in defaults.
 */
#include "platform/ui/controllers/TabBarItem.h"

#include <mutex>
#include "platform/foundation/Environment.h"

namespace platform::ui {

namespace {
// The appearance map is only reached through appearance(), and each access below locks this mutex
// before touching the map.
struct TabBarItemAppearance {
    std::mutex mutex;
    std::map<unsigned, TextAttributes> attributes;
};
TabBarItemAppearance& appearance() { return Environment::current().get<TabBarItemAppearance>(); }
const Color kDefaultNormalTitle = Color::fromRGB255(146, 146, 146);
}  // namespace

TabBarItem::TabBarItem(std::optional<std::string> title, std::shared_ptr<Image> image,
                       std::shared_ptr<Image> selectedImage)
    : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

void TabBarItem::setTitleTextAttributes(TextAttributes attributes, unsigned state) {
    attributes_[state] = std::move(attributes);
}

std::optional<TextAttributes> TabBarItem::ownTitleTextAttributes(unsigned state) const {
    auto it = attributes_.find(state);
    if (it == attributes_.end()) return std::nullopt;
    return it->second;
}

void TabBarItem::setAppearanceTitleTextAttributes(TextAttributes attributes, unsigned state) {
    auto& a = appearance();
    std::lock_guard lock(a.mutex);
    a.attributes[state] = std::move(attributes);
}

std::optional<TextAttributes> TabBarItem::appearanceTitleTextAttributes(unsigned state) {
    auto& a = appearance();
    std::lock_guard lock(a.mutex);
    auto it = a.attributes.find(state);
    if (it == a.attributes.end()) return std::nullopt;
    return it->second;
}

Font TabBarItem::titleFont(unsigned state) const {
    // The loop tries the requested state, then the normal state. For example, Selected tries
    // Selected and then Normal. For Normal itself the second pass repeats the same lookups and
    // cannot change the result.
    for (unsigned s : {state, static_cast<unsigned>(ControlStateNormal)}) {
        if (auto own = ownTitleTextAttributes(s); own && own->font) return *own->font;
        if (auto shared = appearanceTitleTextAttributes(s); shared && shared->font) return *shared->font;
    }
    return Font::systemFont(10);
}

Color TabBarItem::titleColor(unsigned state, const Color& tint) const {
    for (unsigned s : {state, static_cast<unsigned>(ControlStateNormal)}) {
        if (auto own = ownTitleTextAttributes(s); own && own->foregroundColor) return *own->foregroundColor;
        if (auto shared = appearanceTitleTextAttributes(s); shared && shared->foregroundColor)
            return *shared->foregroundColor;
        // The tint is chosen as soon as both maps miss for a state that has the Selected bit, so a
        // Normal-state colour never reaches a selected title. For example, Selected with nothing
        // set gives `tint`, while Normal with nothing set falls through to the grey default.
        if (s != ControlStateNormal && (s & ControlStateSelected)) return tint;
    }
    return kDefaultNormalTitle;
}

}  // namespace platform::ui
