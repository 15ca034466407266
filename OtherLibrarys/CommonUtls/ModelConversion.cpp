#include "OtherLibrarys/CommonUtls/ModelConversion.h"

#include "platform/mapping/ModelMapper.h"

using platform::Value;
using platform::mapping::ModelMapper;
using platform::mapping::PropertyScope;

Value::Array ModelConversion::modelConversion(const ObjectArray& array) {
    Value::Array out;
    out.reserve(array.size());
    for (const auto& object : array) out.emplace_back(getObjectData(object));
    return out;
}

ModelConversion::ObjectArray ModelConversion::modelConversion(const ObjectArray& array,
                                                              const std::string& className) {
    ObjectArray out;
    for (const Value& dictionary : modelConversion(array))
        if (auto object = ModelMapper::make(className, dictionary)) out.push_back(std::move(object));
    return out;
}

Value::Dictionary ModelConversion::getObjectData(const std::shared_ptr<platform::Object>& object) {
    const auto* model = object ? ModelMapper::asMappable(*object) : nullptr;
    if (!model) return {};  // an object that declares no mapped properties
    // Nested models come out by their own classes' properties as well.
    return ModelMapper::toDictionary(*model, PropertyScope::OwnClass);
}

Value ModelConversion::getObjectInternal(const Value& value) {
    if (const auto* array = value.array()) {
        Value::Array out;
        out.reserve(array->size());
        for (const Value& element : *array) out.push_back(getObjectInternal(element));
        return Value(std::move(out));
    }
    if (const auto* dictionary = value.dictionary()) {
        Value::Dictionary out;
        for (const auto& [key, element] : *dictionary) out.emplace(key, getObjectInternal(element));
        return Value(std::move(out));
    }
    if (value.isObject()) return Value(getObjectData(value.object()));
    return value;  // texts, numbers, null, data and dates
}
