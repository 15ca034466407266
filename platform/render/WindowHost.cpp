#include "platform/render/WindowHost.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::render {

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() = default;

bool WindowHost::isDisplayAvailable() {
    if (!SdlDisplay::displayNamed()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SdlDisplay::shutDownVideo();
    return true;
}

bool WindowHost::open(const std::string& title) {
    if (display_) return true;
    const ui::Screen& screen = ui::Screen::main();
    const double scale = screen.scale();
    const int w = static_cast<int>(std::ceil(screen.bounds().width() * scale));
    const int h = static_cast<int>(std::ceil(screen.bounds().height() * scale));
    display_ = SdlDisplay::open(title, w, h);
    return display_ != nullptr;
}

bool WindowHost::run(const std::string& title) {
    if (!open(title)) return false;
    RunLoop& loop = RunLoop::main();
    loop.useRealClock();
    closeRequested_ = false;
    loop.run([this, &loop] {
        if (!frame()) loop.stop();
    });
    return true;
}

std::vector<std::shared_ptr<ui::View>> WindowHost::visibleWindows() {
    std::vector<std::shared_ptr<ui::Window>> windows;
    for (const auto& weak : Application::shared().windows()) {
        auto w = std::dynamic_pointer_cast<ui::Window>(weak.lock());
        if (w && w->isVisible() && !w->isHidden()) windows.push_back(std::move(w));
    }
    if (windows.empty())
        if (auto key = ui::Window::keyWindow()) windows.push_back(std::move(key));
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& l, const auto& r) { return l->windowLevel() < r->windowLevel(); });
    return {windows.begin(), windows.end()};
}

RenderSurface WindowHost::renderFrame() {
    const ui::Screen& screen = ui::Screen::main();
    return renderer_.renderStack(visibleWindows(), screen.bounds().size, screen.scale(), true);
}

bool WindowHost::frame() {
    if (display_) {
        for (const auto& event : display_->pollEvents())
            if (!handleEvent(event)) closeRequested_ = true;
        if (!closeRequested_) display_->present(renderFrame());
    }
    return !closeRequested_;
}

ui::Point WindowHost::toPoints(double x, double y) const {
    const double scale = ui::Screen::main().scale();
    return {x / scale, y / scale};
}

std::shared_ptr<ui::View> WindowHost::windowAt(ui::Point point) const {
    // The topmost window that has a view taking the touch there; the key window otherwise.
    auto windows = visibleWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->layoutIfNeeded();
        if ((*it)->hitTest((*it)->convertPointFrom(point, nullptr))) return *it;
    }
    return ui::Window::keyWindow();
}

bool WindowHost::handleEvent(const SdlDisplay::Event& event) {
    using Kind = SdlDisplay::Event::Kind;
    ui::Keyboard& keyboard = ui::Keyboard::shared();
    switch (event.kind) {
        case Kind::Quit:
            return false;
        case Kind::PointerDown: {
            const ui::Point p = toPoints(event.x, event.y);
            if (dispatcher_.isTracking()) dispatcher_.touchCancelled();
            dispatcher_.setRoot(windowAt(p));
            dispatcher_.touchBegan(p);
            break;
        }
        case Kind::PointerMove:
            if (dispatcher_.isTracking()) dispatcher_.touchMoved(toPoints(event.x, event.y));
            break;
        case Kind::PointerUp:
            if (dispatcher_.isTracking()) dispatcher_.touchEnded(toPoints(event.x, event.y));
            break;
        case Kind::Text:
            keyboard.type(event.text);
            break;
        case Kind::Backspace:
            keyboard.deleteBackward();
            break;
        case Kind::Return:
            keyboard.pressReturn();
            break;
        case Kind::Paste:
            if (!event.text.empty()) keyboard.paste(event.text);
            break;
        case Kind::Escape:
            keyboard.dismiss();
            break;
    }
    return true;
}

}  // namespace platform::render
