#pragma once
// Root class of the platform's reference-counted objects: knows its class name, answers is-kind-of by name,
// and can be created by name through the class registry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static constexpr std::string_view staticClassName() { return "Object"; }
    virtual std::string className() const { return "Object"; }
    // True when this object's class is `name` or derives from it.
    virtual bool isKindOfClass(std::string_view name) const { return name == "Object"; }
    template <class T>
    bool isKindOf() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// Declares a class's name and its place in the is-kind-of chain: PLATFORM_CLASS(Label, View)
#define PLATFORM_CLASS(Name, Base)                                                         \
public:                                                                                    \
    static constexpr std::string_view staticClassName() { return #Name; }                  \
    std::string className() const override { return #Name; }                               \
    bool isKindOfClass(std::string_view name) const override {                             \
        return name == #Name || Base::isKindOfClass(name);                                 \
    }

// Classes that the app names by text (the delegate class, element classes of arrays).
// One registry per process, outside the environment: it is filled by static registration before main() runs, and
// what it holds (which class answers to which name) is a fact of the program, the same in every environment.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    static void registerClass(std::string name, Factory factory);
    template <class T>
    static void registerClass() {
        registerClass(std::string(T::staticClassName()), [] { return std::make_shared<T>(); });
    }
    static bool isRegistered(std::string_view name);
    // nullptr for an unknown name.
    static std::shared_ptr<Object> create(std::string_view name);
};

}  // namespace platform
