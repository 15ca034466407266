#pragma once
// Starts the application's screens over after a sign-out: a new root screen, without a view model, in a new
// navigation controller with a hidden bar becomes the window's root (without animation), replacing the old
// hierarchy. The root screen finds no token and shows the login screen with the remembered account.
//
// The root screen lives in the application layer, which builds on this one; the application therefore registers
// how a root screen is made with setRootScreenFactory at start-up.

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"

#include <functional>
#include <memory>

class ZPWRootScreenInstaller {
public:
    // Makes a new root screen with its plain initialiser and no view model.
    using RootScreenFactory = std::function<std::shared_ptr<platform::ui::ViewController>()>;
    static void setRootScreenFactory(RootScreenFactory factory);
    static const RootScreenFactory& rootScreenFactory();

    // Installs a new root screen in `window`; false (and nothing changes) without a window or a factory.
    static bool installNewRootScreen(const std::shared_ptr<platform::ui::Window>& window);
    // The same in `screen`'s window, or in the key window when the screen has left its own meanwhile: a
    // signed-out merchant must still reach the login screen.
    static bool installNewRootScreen(platform::ui::ViewController& screen);
    // Ends the session on this device: the stored login data go now, and `delay` seconds later a new root screen
    // is installed for `screen`, which is kept alive until then.
    static void signOut(const std::shared_ptr<platform::ui::ViewController>& screen, double delay);
};
