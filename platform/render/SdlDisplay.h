#pragma once
// An SDL2 window that shows rendered frames and reports pointer, wheel, text and key input in frame pixels.
// The window can be resized; the frame is scaled to fit (bilinear, centred, black around it) and input is mapped
// back to frame pixels. Frames go to the window's own surface (X11 shared memory and the like), never through
// OpenGL: a machine without a GPU would load a software GL stack of some fifty megabytes only to copy a picture
// the app has already drawn, and a changed part goes up alone. Waiting for
// input sleeps until an event comes (wake() from another thread counts as one). SDL2 is loaded (platform/sdl) when a
// display is first looked for, never in a headless run.

#include "platform/render/RenderSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::render {

class SdlDisplay {
public:
    struct Event {
        enum class Kind {
            Quit, PointerDown, PointerMove, PointerUp, Text, Backspace, Return, Paste, Escape, Wheel, Exposed,
            Tab, BackTab, Left, Right, Home, End, Delete,
        };
        Kind kind = Kind::Quit;
        double x = 0, y = 0;  // frame pixels, pointer and wheel events
        std::string text;     // Text events only (UTF-8)
        // Wheel events: the turn in wheel steps (fractions from a touchpad); positive goes towards the content's
        // end (down, right), whatever the system's natural-scrolling setting.
        double dx = 0, dy = 0;
    };

    // True when a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
    static bool displayNamed();
    // Whether a display is named and SDL's video starts on it (SDL2 is loaded for this; when it cannot be, the
    // log says why).
    static bool videoStarts();
    // Stops SDL's video (and SDL as a whole when nothing else of it runs); only after video started.
    static void shutDownVideo();
    // Opens a window for frames of width x height pixels; nullptr when SDL video cannot start.
    static std::unique_ptr<SdlDisplay> open(const std::string& title, int width, int height);

    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Shows the frame; only its `changed` parts (frame pixels) when given, all of it when empty or when the
    // window's surface is new (opened, resized). A shown pixel depends only on the frame's pixels near it, so a
    // part shown alone looks just as it does in a whole frame.
    void present(const RenderSurface& frame, const std::vector<PixelRect>& changed = {});
    // Events since the last call; waits at most timeoutMs for the first one (0 = no wait).
    std::vector<Event> pollEvents(int timeoutMs = 0);
    // Sleeps until an event is waiting or `seconds` passed (negative: no limit); takes no event.
    void waitForEvents(double seconds);
    // Ends a waitForEvents at once; safe from any thread while a display is open.
    static void wake();
    // The clipboard's text (empty when none).
    std::string clipboardText() const;

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

private:
    // Where the frame lies on the window's surface of `surfaceWidth` x `surfaceHeight` pixels.
    struct Fit {
        double scale = 1;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Fit fitIn(int surfaceWidth, int surfaceHeight) const;
    // A position in window coordinates, in frame pixels.
    void toFrame(double windowX, double windowY, double& x, double& y) const;
    // Loads SDL2 when it is not yet; false (and a line in the log) when it cannot be.
    static bool isLoaded();
    struct Handles;
    SdlDisplay(std::unique_ptr<Handles> handles, int width, int height);
    std::unique_ptr<Handles> handles_;
    int width_;
    int height_;
    bool pointerDown_ = false;
    // The surface size the last present drew all of; another size needs a whole present.
    int shownWidth_ = 0;
    int shownHeight_ = 0;
};

}  // namespace platform::render
