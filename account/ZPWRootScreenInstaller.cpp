/*
 * Keeps the application's root-screen factory in the current environment and uses it to rebuild a
 * window: the new screen goes into a navigation controller with a hidden bar, which becomes the
 * window's root. setRootScreenFactory has to run before any install, or every install returns
 * false.
 */
#include "account/ZPWRootScreenInstaller.h"

#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"

using namespace platform::ui;

namespace {

struct RootScreenFactorySlot {
    ZPWRootScreenInstaller::RootScreenFactory factory;
};
// The factory sits in a slot of the current environment, so setting and reading it always go
// through the same environment.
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
    // A factory that yields no screen leaves the window as it was.
    if (!root) return false;
    auto navigation = std::make_shared<NavigationController>(std::move(root));
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(std::move(navigation));
    return true;
}

bool ZPWRootScreenInstaller::installNewRootScreen(ViewController& screen) {
    auto window = screen.view()->window();
    // The screen's view may already be out of its window; the key window is the fallback.
    if (!window) window = Window::keyWindow();
    return installNewRootScreen(window);
}

void ZPWRootScreenInstaller::signOut(const std::shared_ptr<ViewController>& screen, double delay) {
    ZPWUserInfoManagerShared::sharedInstance().removeAllLoginData();
    // The login data are removed at once, before the delay, and the captured pointer keeps the
    // screen alive until the new root is installed.
    platform::RunLoop::main().after(delay, [screen] { installNewRootScreen(*screen); });
}
