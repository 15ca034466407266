/*
 * Builds each model's mapping description from its declared properties, base ones first. For each
 * property it resolves the answer key, the key path and the element class, and entry() looks
 * entries up by property name. Also gives Mappable its default empty property list.
 */
#include "platform/mapping/ModelDescription.h"

#include <algorithm>

namespace platform::mapping {

PropertyList Mappable::properties() { return {}; }

namespace {
// Splits at every dot: "resultCode.token" gives {"resultCode", "token"}, a key without dots gives
// one part, and "a." gives {"a", ""}.
std::vector<std::string> splitPath(std::string_view key) {
    std::vector<std::string> out;
    while (true) {
        const auto dot = key.find('.');
        out.emplace_back(key.substr(0, dot));
        if (dot == std::string_view::npos) break;
        key.remove_prefix(dot + 1);
    }
    return out;
}
}  // namespace

ModelDescription::ModelDescription(std::string className, std::vector<Declared> declared, const KeyTable& keys,
                                   const ElementClassTable& elementClasses)
    : className_(std::move(className)) {
    entries_.reserve(declared.size());
    for (auto& d : declared) {
        // A property declared again by a subclass replaces the base's declaration of that name.
        std::erase_if(entries_, [&](const Entry& e) { return e.property.name() == d.property.name(); });
        Entry entry{std::move(d.property), d.inherited, {}, {}, std::nullopt};
        const auto key = keys.find(entry.property.name());
        // The key table of the class being described applies to inherited properties as well. A
        // missing or empty entry falls back to the property name.
        entry.key = key != keys.end() && !key->second.empty() ? key->second : entry.property.name();
        entry.path = splitPath(entry.key);
        if (const auto element = elementClasses.find(entry.property.name()); element != elementClasses.end())
            entry.elementClass = element->second;
        entries_.push_back(std::move(entry));
    }
}

// Scans linearly. Names are unique after construction, so the first match is the only one.
const ModelDescription::Entry* ModelDescription::entry(std::string_view propertyName) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.property.name() == propertyName; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace platform::mapping
