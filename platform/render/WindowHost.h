#pragma once
// Shows the application's windows in an SDL window and feeds the mouse to them as a finger, the wheel to the
// scroll view under the pointer, and the keyboard to the first responder: text typed, Backspace and Delete
// delete, the arrows, Home and End move the caret, Tab and Shift-Tab move between fields, Return is the return
// key, Escape dismisses the keyboard, Ctrl+V pastes the clipboard; an alert or sheet on screen takes Escape and
// Return and nothing else gets keys meanwhile. The focused field shows a blinking caret. Runs the main run loop
// on the real clock until the window is closed, drawing a frame only when something shown changed (a view
// marked, input, the status bar's minute) and every frame while something moves on its own; at rest it sleeps
// until the next event, timer or post.

#include "platform/render/Renderer.h"
#include "platform/render/SdlDisplay.h"
#include "platform/ui/controllers/TouchDispatcher.h"
#include "platform/ui/views/DisplayMarks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // Opens the window when needed and runs the main run loop on the real clock until the window is closed.
    // False when the window could not open.
    static constexpr double kFrameInterval = 1.0 / 60;
    bool run(const std::string& title = "Merchant");

    // One turn of the host: takes the input that arrived, then draws and shows what changed (as a running host
    // does, without waiting for the display's refresh). False once the window was asked to close.
    bool frame();
    // One turn of the running host: takes the input that arrived and draws a frame when one is due, at most one
    // per kFrameInterval. Returns how long the run loop may sleep before the next turn (negative: no limit).
    double turn();
    // Where addresses that the app opens go while the host runs: the desktop's opener (DesktopOpener, which logs
    // an address it could not open by its scheme and the reason) unless replaced here.
    using URLOpener = std::function<void(const std::string&)>;
    void setURLOpener(URLOpener opener) { urlOpener_ = std::move(opener); }
    static void openWithDesktop(const std::string& url);
    // Frames drawn so far by frame() and turn().
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Points the wheel moves per step.
    static constexpr double kWheelStep = 40;
    // Applies one input event (pointer positions in frame pixels). False for a request to close.
    bool handleEvent(const SdlDisplay::Event& event);
    // The application's visible windows, lowest level first (the key window when none is listed).
    static std::vector<std::shared_ptr<ui::View>> visibleWindows();
    // A new frame of what the host shows now.
    RenderSurface renderFrame();
    // The frame last shown in the window, as it was drawn there.
    const RenderSurface& shownFrame() const { return frame_; }

private:
    ui::Point toPoints(double x, double y) const;
    std::shared_ptr<ui::View> windowAt(ui::Point point) const;
    void scrollByWheel(ui::Point at, ui::Point delta);
    // Lays out and draws what changed, if anything did; returns how long the run loop may sleep.
    double drawWhenDue(bool oneFramePerRefresh);
    // The parts of the frame that `changes` cover; none for the whole frame (`whole`, or when it cannot be told).
    std::optional<std::vector<PixelRect>> changedParts(const std::vector<std::shared_ptr<ui::View>>& windows,
                                                       const ui::DisplayMarks::Changes& changes, bool whole) const;
    // Draws and shows `parts` of the frame, or all of it when none.
    void present(const std::vector<std::shared_ptr<ui::View>>& windows, std::optional<std::vector<PixelRect>> parts);

    std::unique_ptr<SdlDisplay> display_;
    Renderer renderer_;
    // The last frame shown, drawn over by the next one.
    RenderSurface frame_;
    ui::TouchDispatcher dispatcher_;
    bool closeRequested_ = false;
    // What the last frame showed, to tell whether another is due.
    bool frameDue_ = true;
    std::uint64_t drawnGeneration_ = 0;
    long long drawnMinute_ = -1;
    std::vector<const ui::View*> drawnWindows_;  // compared only, never followed
    double lastFrameAt_ = -1;
    std::uint64_t framesDrawn_ = 0;
    URLOpener urlOpener_ = &WindowHost::openWithDesktop;
};

}  // namespace platform::render
