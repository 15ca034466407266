#include "account/ZPWRootScreenInstaller.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/NavigationController.h"

using namespace platform::ui;

namespace {

struct RootScreenFactorySlot {
    ZPWRootScreenInstaller::RootScreenFactory factory;
};
ZPWRootScreenInstaller::RootScreenFactory& factoryStorage() {
    return platform::Environment::current().get<RootScreenFactorySlot>().factory;
}

}  // namespace

void ZPWRootScreenInstaller::setRootScreenFactory(RootScreenFactory factory) { factoryStorage() = std::move(factory); }

const ZPWRootScreenInstaller::RootScreenFactory& ZPWRootScreenInstaller::rootScreenFactory() {
    return factoryStorage();
}

bool ZPWRootScreenInstaller::installNewRootScreen(const std::shared_ptr<Window>& window) {
    const auto& factory = rootScreenFactory();
    if (!window || !factory) return false;
    auto root = factory();
    if (!root) return false;
    auto navigation = std::make_shared<NavigationController>(std::move(root));
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(std::move(navigation));
    return true;
}
