#pragma once
// Model conversion helpers of CommUtls: models to plain dictionaries (by the properties their own class declares)
// and back to models of a class named by text.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ModelConversion {
public:
    using ObjectArray = std::vector<std::shared_ptr<platform::Object>>;

    // Each element's dictionary, in order.
    static platform::Value::Array modelConversion(const ObjectArray& array);
    // The elements' dictionaries mapped into new objects of the class named `className` (empty for an unknown name).
    static ObjectArray modelConversion(const ObjectArray& array, const std::string& className);
    // Property name -> plain value, for every property declared by the object's own class (not its bases);
    // a property holding none gives the null value.
    static platform::Value::Dictionary getObjectData(const std::shared_ptr<platform::Object>& object);
    // Texts, numbers and null as they are; arrays and dictionaries element by element; objects as their dictionary.
    static platform::Value getObjectInternal(const platform::Value& value);
};
