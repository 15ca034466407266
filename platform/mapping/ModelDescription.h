#pragma once
// The mapping description of one model class, built once from its declarations: every property (its bases'
// first), the answer key or key path each is read from, and the element class of each array property.
// Models include this header and declare themselves with PLATFORM_MODEL (see Mappable.h for an example).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/mapping/ElementClass.h"
#include "platform/mapping/Mappable.h"
#include "platform/mapping/Property.h"

namespace platform::mapping {

class ModelDescription {
public:
    struct Entry {
        Property property;
        bool inherited = false;                   // declared by a base class
        std::string key;                          // the answer key, or a dotted path ("resultCode.token")
        std::vector<std::string> path;            // the key split at "."
        std::optional<ElementClass> elementClass;  // from the element-class table
    };
    struct Declared {
        Property property;
        bool inherited = false;
    };

    ModelDescription(std::string className, std::vector<Declared> declared, const KeyTable& keys,
                     const ElementClassTable& elementClasses);

    // The description of model class T whose direct base is Base (used by PLATFORM_MODEL).
    template <class T, class Base>
    static const ModelDescription& of() {
        static const ModelDescription description = [] {
            std::vector<Declared> declared;
            bool ownDeclarations = true;
            if constexpr (std::is_base_of_v<Mappable, Base>) {
                for (const auto& e : Base::staticModelDescription().entries()) declared.push_back({e.property, true});
                // A class that declares no properties() of its own finds its base's through name lookup.
                ownDeclarations = &T::properties != &Base::properties;
            }
            if (ownDeclarations)
                for (auto& p : T::properties()) declared.push_back({std::move(p), false});
            return ModelDescription(std::string(T::staticClassName()), std::move(declared),
                                    T::replacedKeyFromPropertyName(), T::objectClassInArray());
        }();
        return description;
    }

    const std::string& className() const { return className_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // nullptr when the class has no property of that name.
    const Entry* entry(std::string_view propertyName) const;

private:
    std::string className_;
    std::vector<Entry> entries_;
};

// Registers a model class for creation by name once the program starts (instantiated by PLATFORM_MODEL).
template <class M>
inline const bool modelClassRegistered = [] {
    ClassRegistry::registerClass<M>();
    return true;
}();

}  // namespace platform::mapping

// Declares a mapped model class: its name and is-kind-of chain (as PLATFORM_CLASS does), its registration for
// creation by name, and its mapping description.
#define PLATFORM_MODEL(Name, Base)                                                   \
    PLATFORM_CLASS(Name, Base)                                                       \
public:                                                                              \
    static const ::platform::mapping::ModelDescription& staticModelDescription() {   \
        static_cast<void>(::platform::mapping::modelClassRegistered<Name>);          \
        return ::platform::mapping::ModelDescription::of<Name, Base>();              \
    }                                                                                \
    const ::platform::mapping::ModelDescription& modelDescription() const override { \
        return staticModelDescription();                                             \
    }
