#pragma once
// The class of the elements of an array property (a model's element-class table): a class given by type, or by
// its name as text, which is looked up in platform::ClassRegistry when elements are made.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"

namespace platform::mapping {

class ElementClass {
public:
    ElementClass(std::string className) : name_(std::move(className)) {}
    ElementClass(const char* className) : name_(className ? className : "") {}
    ElementClass(std::string_view className) : name_(className) {}

    template <class M>
    static ElementClass of() {
        ElementClass element{std::string(M::staticClassName())};
        element.factory_ = [] { return std::static_pointer_cast<Object>(std::make_shared<M>()); };
        return element;
    }

    const std::string& name() const { return name_; }
    // A new instance; nullptr when the class is given by a name that is not registered.
    std::shared_ptr<Object> create() const { return factory_ ? factory_() : ClassRegistry::create(name_); }

private:
    std::string name_;
    std::function<std::shared_ptr<Object>()> factory_;
};

}  // namespace platform::mapping
