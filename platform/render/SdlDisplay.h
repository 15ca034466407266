#pragma once
// An SDL2 window that shows rendered frames and reports pointer, text and key input in frame pixels.
// The window can be resized; the frame is scaled to fit and input is mapped back to frame pixels.

#include <memory>
#include <string>
#include <vector>

namespace platform::render {

class RenderSurface;

class SdlDisplay {
public:
    struct Event {
        enum class Kind { Quit, PointerDown, PointerMove, PointerUp, Text, Backspace, Return, Paste, Escape };
        Kind kind = Kind::Quit;
        double x = 0, y = 0;  // frame pixels, pointer events only
        std::string text;     // Text events only (UTF-8)
    };

    // True when a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
    static bool displayNamed();
    // Stops SDL's video (and SDL as a whole when nothing else of it runs).
    static void shutDownVideo();
    // Opens a window for frames of width x height pixels; nullptr when SDL video cannot start.
    static std::unique_ptr<SdlDisplay> open(const std::string& title, int width, int height);

    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Uploads the frame and shows it.
    void present(const RenderSurface& frame);
    // Events since the last call; waits at most timeoutMs for the first one (0 = no wait).
    std::vector<Event> pollEvents(int timeoutMs = 0);
    // The clipboard's text (empty when none).
    std::string clipboardText() const;

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

private:
    struct Handles;
    SdlDisplay(std::unique_ptr<Handles> handles, int width, int height);
    std::unique_ptr<Handles> handles_;
    int width_;
    int height_;
    bool pointerDown_ = false;
};

}  // namespace platform::render
