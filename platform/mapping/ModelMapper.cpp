#include "platform/mapping/ModelMapper.h"

namespace platform::mapping {
namespace {

const Value* lookup(const Value& dictionary, const std::vector<std::string>& path) {
    const Value* current = &dictionary;
    for (const auto& segment : path) {
        current = current->find(segment);
        if (!current) return nullptr;
    }
    return current;
}

Value::Dictionary dictionaryOf(const Mappable& model, PropertyScope scope, int depth) {
    Value::Dictionary out;
    if (depth > kMaxModelDepth) return out;
    for (const auto& entry : model.modelDescription().entries()) {
        if (scope == PropertyScope::OwnClass && entry.inherited) continue;
        out.insert_or_assign(entry.property.name(), entry.property.accessor().read(model, scope, depth));
    }
    return out;
}

}  // namespace

namespace detail {

void fillNested(Mappable& model, const Value& dictionary, int depth) {
    if (!dictionary.isDictionary() || depth > kMaxModelDepth) return;
    for (const auto& entry : model.modelDescription().entries()) {
        const Value* value = lookup(dictionary, entry.path);
        if (!value || value->isNull()) continue;
        const MappingContext context{entry.elementClass ? &*entry.elementClass : nullptr, depth};
        entry.property.accessor().assign(model, *value, context);
    }
}

Value readNested(const Mappable& model, PropertyScope scope, int depth) {
    if (depth > kMaxModelDepth) return Value();
    return Value(dictionaryOf(model, scope, depth));
}

}  // namespace detail

// Bad input never throws (a wrong kind leaves the property empty); running out of memory is not bad input and
// propagates as it does everywhere else.
void ModelMapper::fill(Mappable& model, const Value& dictionary) { detail::fillNested(model, dictionary, 0); }

std::shared_ptr<Object> ModelMapper::make(std::string_view className, const Value& dictionary) {
    auto object = ClassRegistry::create(className);
    auto* model = object ? dynamic_cast<Mappable*>(object.get()) : nullptr;
    if (!model) return nullptr;
    detail::fillNested(*model, dictionary, 0);
    return object;
}

Value::Dictionary ModelMapper::toDictionary(const Mappable& model, PropertyScope scope) {
    return dictionaryOf(model, scope, 0);
}

}  // namespace platform::mapping
