#pragma once
// Implemented by every class that the mapper fills. A model declares, as static functions found by name lookup
// (so a class that declares none inherits its base's):
//   properties()                   its own properties, each once: {"name", &Model::member}
//   replacedKeyFromPropertyName()  property -> answer key, or a dotted path into nested dictionaries
//   objectClassInArray()           property -> element class (ElementClass::of<M>() or a class name as text)
// and puts PLATFORM_MODEL(Model, Base) (platform/mapping/ModelDescription.h) in its body instead of
// PLATFORM_CLASS. Example:
//
//   class ZPWLoginModel : public BaseModel {
//       PLATFORM_MODEL(ZPWLoginModel, BaseModel)
//   public:
//       platform::mapping::Number code;
//       platform::mapping::Text accessToken;
//       static platform::mapping::PropertyList properties() {
//           return {{"code", &ZPWLoginModel::code}, {"accessToken", &ZPWLoginModel::accessToken}};
//       }
//       static platform::mapping::KeyTable replacedKeyFromPropertyName() {
//           return {{"accessToken", "resultCode.token"}};
//       }
//   };
//
// The key and element tables of the most derived class apply to the inherited properties too. Models are
// registered in platform::ClassRegistry under their class name, so element classes can be named by text.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/mapping/ElementClass.h"

namespace platform::mapping {

class ModelDescription;
class Property;
using PropertyList = std::vector<Property>;
using KeyTable = std::map<std::string, std::string, std::less<>>;
using ElementClassTable = std::map<std::string, ElementClass, std::less<>>;

class Mappable {
public:
    virtual ~Mappable() = default;
    virtual const ModelDescription& modelDescription() const = 0;

    // The defaults: no properties, no renamed keys, no element classes.
    static PropertyList properties();
    static KeyTable replacedKeyFromPropertyName() { return {}; }
    static ElementClassTable objectClassInArray() { return {}; }

protected:
    Mappable() = default;
    Mappable(const Mappable&) = default;
    Mappable& operator=(const Mappable&) = default;
};

}  // namespace platform::mapping
