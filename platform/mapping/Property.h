#pragma once
// One declared property of a model: its name and the member that holds it. The member's type gives the kind
// (see PropertyTypes.h); the accessor converts decoded values into it and reads it back as a plain value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/mapping/Conversion.h"
#include "platform/mapping/ElementClass.h"
#include "platform/mapping/Mappable.h"
#include "platform/mapping/PropertyTypes.h"

namespace platform::mapping {

// Nested models deeper than this are left empty (guards the stack against hostile nesting and object cycles).
inline constexpr int kMaxModelDepth = 64;

struct MappingContext {
    const ElementClass* elementClass = nullptr;  // from the model's element-class table, for array properties
    int depth = 0;
};

class PropertyAccessor {
public:
    virtual ~PropertyAccessor() = default;
    virtual PropertyKind kind() const = 0;
    // Stores a decoded value (never null) converted to the property's kind; a value of another kind empties it.
    virtual void assign(Mappable& model, const Value& value, const MappingContext& context) const = 0;
    // The property as a plain value: null when empty, nested models as dictionaries.
    virtual Value read(const Mappable& model, PropertyScope scope, int depth) const = 0;
};

namespace detail {
// Defined by the mapper.
void fillNested(Mappable& model, const Value& dictionary, int depth);
Value readNested(const Mappable& model, PropertyScope scope, int depth);

template <class M>
struct Slot {
    static_assert(sizeof(M) == 0,
                  "a mapped property is Text, Number, Bool, Integer, std::int64_t, double, bool, "
                  "std::shared_ptr<Model>, ModelArray<Model> or std::vector<std::shared_ptr<Model>>");
};

template <>
struct Slot<Text> {
    static constexpr PropertyKind kind = PropertyKind::Text;
    static void assign(Text& field, const Value& v, const MappingContext&) { field = Conversion::toText(v); }
    static Value read(const Text& field, PropertyScope, int) { return field ? Value(*field) : Value(); }
};
template <>
struct Slot<Number> {
    static constexpr PropertyKind kind = PropertyKind::Number;
    static void assign(Number& field, const Value& v, const MappingContext&) { field = Conversion::toNumber(v); }
    static Value read(const Number& field, PropertyScope, int) { return Conversion::valueOf(field); }
};
template <>
struct Slot<double> {
    static constexpr PropertyKind kind = PropertyKind::Number;
    static void assign(double& field, const Value& v, const MappingContext&) {
        field = Conversion::toNumber(v).value_or(0.0);
    }
    static Value read(const double& field, PropertyScope, int) { return Conversion::valueOf(field); }
};
template <>
struct Slot<Bool> {
    static constexpr PropertyKind kind = PropertyKind::Bool;
    static void assign(Bool& field, const Value& v, const MappingContext&) { field = Conversion::toBool(v); }
    static Value read(const Bool& field, PropertyScope, int) { return field ? Value(*field) : Value(); }
};
template <>
struct Slot<bool> {
    static constexpr PropertyKind kind = PropertyKind::Bool;
    static void assign(bool& field, const Value& v, const MappingContext&) {
        field = Conversion::toBool(v).value_or(false);
    }
    static Value read(const bool& field, PropertyScope, int) { return Value(field); }
};
template <>
struct Slot<Integer> {
    static constexpr PropertyKind kind = PropertyKind::Integer;
    static void assign(Integer& field, const Value& v, const MappingContext&) { field = Conversion::toInteger(v); }
    static Value read(const Integer& field, PropertyScope, int) {
        return field ? Value(static_cast<long long>(*field)) : Value();
    }
};
template <>
struct Slot<std::int64_t> {
    static constexpr PropertyKind kind = PropertyKind::Integer;
    static void assign(std::int64_t& field, const Value& v, const MappingContext&) {
        field = Conversion::toInteger(v).value_or(0);
    }
    static Value read(const std::int64_t& field, PropertyScope, int) { return Value(static_cast<long long>(field)); }
};

template <class E>
std::shared_ptr<E> makeElement(const MappingContext& context) {
    if (context.elementClass) return std::dynamic_pointer_cast<E>(context.elementClass->create());
    return std::make_shared<E>();
}

template <class E>
std::vector<std::shared_ptr<E>> elementsOf(const Value::Array& array, const MappingContext& context) {
    std::vector<std::shared_ptr<E>> out;
    if (context.depth >= kMaxModelDepth) return out;
    out.reserve(array.size());
    for (const auto& element : array) {
        if (!element.isDictionary()) continue;  // only dictionaries become models
        auto instance = makeElement<E>(context);
        if (!instance) continue;  // unknown class name, or a class that is not an E
        fillNested(*instance, element, context.depth + 1);
        out.push_back(std::move(instance));
    }
    return out;
}

template <class E>
Value readElements(const std::vector<std::shared_ptr<E>>& elements, PropertyScope scope, int depth) {
    Value::Array out;
    out.reserve(elements.size());
    for (const auto& e : elements) out.push_back(e ? readNested(*e, scope, depth + 1) : Value());
    return Value(std::move(out));
}

template <class E>
struct Slot<std::shared_ptr<E>> {
    static_assert(std::is_base_of_v<Mappable, E>, "a model property holds a mappable class");
    static constexpr PropertyKind kind = PropertyKind::Model;
    static void assign(std::shared_ptr<E>& field, const Value& v, const MappingContext& context) {
        if (!v.isDictionary() || context.depth >= kMaxModelDepth) {
            field = nullptr;
            return;
        }
        auto instance = std::make_shared<E>();
        fillNested(*instance, v, context.depth + 1);
        field = std::move(instance);
    }
    static Value read(const std::shared_ptr<E>& field, PropertyScope scope, int depth) {
        return field ? readNested(*field, scope, depth + 1) : Value();
    }
};
template <class E>
struct Slot<ModelArray<E>> {
    static_assert(std::is_base_of_v<Mappable, E>, "an array property holds a mappable class");
    static constexpr PropertyKind kind = PropertyKind::ModelArray;
    static void assign(ModelArray<E>& field, const Value& v, const MappingContext& context) {
        if (const auto* array = v.array())
            field = elementsOf<E>(*array, context);
        else
            field.reset();
    }
    static Value read(const ModelArray<E>& field, PropertyScope scope, int depth) {
        return field ? readElements(*field, scope, depth) : Value();
    }
};
template <class E>
struct Slot<std::vector<std::shared_ptr<E>>> {
    static_assert(std::is_base_of_v<Mappable, E>, "an array property holds a mappable class");
    static constexpr PropertyKind kind = PropertyKind::ModelArray;
    static void assign(std::vector<std::shared_ptr<E>>& field, const Value& v, const MappingContext& context) {
        if (const auto* array = v.array())
            field = elementsOf<E>(*array, context);
        else
            field.clear();
    }
    static Value read(const std::vector<std::shared_ptr<E>>& field, PropertyScope scope, int depth) {
        return readElements(field, scope, depth);
    }
};

template <class T, class M>
class MemberAccessor final : public PropertyAccessor {
public:
    static_assert(std::is_base_of_v<Mappable, T>, "properties belong to a mappable class");
    explicit MemberAccessor(M T::*member) : member_(member) {}
    PropertyKind kind() const override { return Slot<M>::kind; }
    void assign(Mappable& model, const Value& value, const MappingContext& context) const override {
        Slot<M>::assign(static_cast<T&>(model).*member_, value, context);
    }
    Value read(const Mappable& model, PropertyScope scope, int depth) const override {
        return Slot<M>::read(static_cast<const T&>(model).*member_, scope, depth);
    }

private:
    M T::*member_;
};
}  // namespace detail

class Property {
public:
    template <class T, class M>
    Property(std::string name, M T::*member)
        : name_(std::move(name)), accessor_(std::make_shared<const detail::MemberAccessor<T, M>>(member)) {}

    const std::string& name() const { return name_; }
    PropertyKind kind() const { return accessor_->kind(); }
    const PropertyAccessor& accessor() const { return *accessor_; }

private:
    std::string name_;
    std::shared_ptr<const PropertyAccessor> accessor_;
};

}  // namespace platform::mapping
