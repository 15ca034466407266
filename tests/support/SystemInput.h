#pragma once
// For tests that drive a real SDL window with the system's own pointer and keyboard (xdotool on a display).

#include "platform/render/WindowHost.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// Why such a test cannot run here; none when it can.
inline std::optional<std::string> systemInputUnavailable() {
#ifdef __SANITIZE_ADDRESS__
    // The system's video libraries (D-Bus, GL drivers) keep allocations that the leak checker reports.
    return "not under AddressSanitizer";
#else
    if (!platform::render::WindowHost::isDisplayAvailable()) return "no display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "no xdotool";
    return std::nullopt;
#endif
}

// The SDL window that a window host opened under `title`, driven with xdotool as a person at the desktop would.
class SystemWindow {
public:
    explicit SystemWindow(std::string title) : title_(std::move(title)) {}

    // Finds the window among those SDL made; false when none has the title.
    bool find() {
        for (Uint32 id = 1; id < 64 && !window_; ++id) {
            SDL_Window* candidate = SDL_GetWindowFromID(id);
            if (candidate && title_ == SDL_GetWindowTitle(candidate)) window_ = candidate;
        }
        return window_ != nullptr;
    }

    // xdotool with the pointer at `point` (screen points), then `then` ("click 1", "key Return"...). The frame
    // keeps its proportions in the window, centred. The command's exit status.
    int xdotool(platform::ui::Point point, const std::string& then) const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const platform::ui::Size screen = platform::ui::Screen::main().bounds().size;
        const double fit = std::min(width / screen.width, height / screen.height);
        const double x = (width - screen.width * fit) / 2 + point.x * fit;
        const double y = (height - screen.height * fit) / 2 + point.y * fit;
        const std::string command = "xdotool search --sync --name '^" + title_ + "$' mousemove --window %1 " +
                                    std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)) + " " +
                                    then + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

private:
    std::string title_;
    SDL_Window* window_ = nullptr;
};

}  // namespace testsupport
