#pragma once
// Fills models from decoded values by their descriptions, and turns models back into plain dictionaries.
//
// Rules: each property reads the value at its key (its own name unless the key table names another key or a
// dotted path into nested dictionaries). A missing key, a path through a non-dictionary, or JSON null leaves the
// property untouched. A number for a text property becomes its decimal text; a text for a number, integer or bool
// property is read as a number (bool also takes "yes"/"true"/"no"/"false"); a dictionary for a model property is
// mapped into a new model of that class; an array for an array property becomes one model per dictionary element
// (of the element class from the element-class table, else the declared element type). A value of any other kind
// empties the property. Nothing here throws, whatever the input (running out of memory still does).

#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/Mappable.h"
#include "platform/mapping/ModelDescription.h"

namespace platform::mapping {

class ModelMapper {
public:
    // Fills `model` from `dictionary`; any other value leaves the model as it is.
    static void fill(Mappable& model, const Value& dictionary);

    // A new M filled from `dictionary` (a model with empty properties when it is not a dictionary).
    template <class M>
    static std::shared_ptr<M> make(const Value& dictionary) {
        auto model = std::make_shared<M>();
        fill(*model, dictionary);
        return model;
    }
    // One new M per dictionary element of `array`, in order; other elements are skipped.
    template <class M>
    static std::vector<std::shared_ptr<M>> makeArray(const Value& array) {
        std::vector<std::shared_ptr<M>> out;
        const auto* elements = array.array();
        if (!elements) return out;
        out.reserve(elements->size());
        for (const auto& element : *elements) {
            if (!element.isDictionary()) continue;
            out.push_back(make<M>(element));
        }
        return out;
    }
    // A new object of the class registered under `className`, filled from `dictionary`; nullptr when the name is
    // unknown or the class is not a model.
    static std::shared_ptr<Object> make(std::string_view className, const Value& dictionary);

    // The model as a dictionary: property name -> plain value (null when empty; nested models as dictionaries,
    // arrays of models as arrays of dictionaries).
    static Value::Dictionary toDictionary(const Mappable& model, PropertyScope scope = PropertyScope::All);
    static Value toValue(const Mappable& model, PropertyScope scope = PropertyScope::All) {
        return Value(toDictionary(model, scope));
    }

    // The object as a model, or nullptr when its class is not one.
    static const Mappable* asMappable(const Object& object) { return dynamic_cast<const Mappable*>(&object); }
};

}  // namespace platform::mapping
