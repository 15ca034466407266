#include <map>
#include <mutex>

#include "platform/foundation/Object.h"

namespace platform {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, ClassRegistry::Factory, std::less<>> factories;
};
Registry& registry() {
    static Registry instance;
    return instance;
}
}  // namespace

void ClassRegistry::registerClass(std::string name, Factory factory) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[std::move(name)] = std::move(factory);
}

bool ClassRegistry::isRegistered(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.factories.find(name) != r.factories.end();
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view name) {
    Factory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(name);
        if (it == r.factories.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

}  // namespace platform
