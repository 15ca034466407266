#pragma once
// Shows the application's windows in an SDL window, frame after frame, and feeds the mouse to them as a finger
// and the keyboard to the first responder: text typed, Backspace deletes, Return is the return key, Escape
// dismisses the keyboard, Ctrl+V pastes the clipboard. Runs the main run loop on the real clock until the
// window is closed.

#include "platform/render/Renderer.h"
#include "platform/render/SdlDisplay.h"
#include "platform/ui/TouchDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class View;
}

namespace platform::render {

class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Whether a display can be used: one is named in the environment and SDL's video starts.
    static bool isDisplayAvailable();

    // Opens the SDL window for the main screen at its scale; false when there is no display.
    bool open(const std::string& title = "Merchant");
    bool isOpen() const { return display_ != nullptr; }
    // Opens the window when needed and runs the main run loop on the real clock, drawing a frame after every
    // turn, until the window is closed. False when the window could not open.
    bool run(const std::string& title = "Merchant");

    // One turn of the host: takes the input that arrived, then draws and shows a frame. False once the window
    // was asked to close.
    bool frame();
    // Applies one input event (pointer positions in frame pixels). False for a request to close.
    bool handleEvent(const SdlDisplay::Event& event);
    // The application's visible windows, lowest level first (the key window when none is listed).
    static std::vector<std::shared_ptr<ui::View>> visibleWindows();
    // The frame the host shows now.
    RenderSurface renderFrame();

private:
    ui::Point toPoints(double x, double y) const;
    std::shared_ptr<ui::View> windowAt(ui::Point point) const;

    std::unique_ptr<SdlDisplay> display_;
    Renderer renderer_;
    ui::TouchDispatcher dispatcher_;
    bool closeRequested_ = false;
};

}  // namespace platform::render
