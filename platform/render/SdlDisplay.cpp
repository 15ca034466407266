/*
 * Opens an SDL2 window once a display server is named and the library loads, copies rendered Cairo
 * frames onto the window's in-memory surface, and turns SDL events into Events in frame pixels.
 * fitIn gives the one placement of the frame on the surface, used by present to draw and by
 * toFrame to map the pointer back, so the two agree. present redraws either the whole picture or
 * only rectangles grown by what a bilinear sample reaches, and remembers the surface size it last
 * drew whole. Handles owns the window and the started video; the destructor stops text input
 * before handles_ releases them.
 */
#include "platform/render/SdlDisplay.h"

#include "platform/foundation/Log.h"
#include "platform/render/RenderSurface.h"
#include "platform/sdl/SdlLibrary.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform::render {

namespace {

// SDL2's functions, once isLoaded() said they are there.
const sdl::Sdl& sdl() { return *sdl::sdl().functions; }

}  // namespace

// Owns the window and the video start behind it: open makes it only after SDL_InitSubSystem
// succeeded, so every early return from open, and the display's end, destroys the window first and
// then shuts video down.
struct SdlDisplay::Handles {
    SDL_Window* window = nullptr;
    ~Handles() {
        if (window) sdl().SDL_DestroyWindow(window);
        shutDownVideo();
    }
};

void SdlDisplay::shutDownVideo() {
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With nothing else running, SDL_Quit also closes what video brought up (its D-Bus connection).
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
}

// A variable that is set but empty counts as not named.
bool SdlDisplay::displayNamed() {
    auto named = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

// Logs the loader's error on each call that finds SDL2 missing; the sdl() functions may be used
// only after this returned true.
bool SdlDisplay::isLoaded() {
    const auto& library = sdl::sdl();
    if (!library) Log::write("window: " + library.error + "; no window can open");
    return static_cast<bool>(library);
}

// A probe: video is started and stopped again at once, so a true answer leaves nothing of it
// running.
bool SdlDisplay::videoStarts() {
    if (!displayNamed() || !isLoaded()) return false;
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    shutDownVideo();
    return true;
}

// width and height are the frame's pixels and stay in width_ and height_; only the window's
// starting size shrinks. A usable height of 1040 and a 1000 x 2000 frame give f = 1000 / 2000 =
// 0.5 and a 500 x 1000 window.
std::unique_ptr<SdlDisplay> SdlDisplay::open(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0 || !displayNamed() || !isLoaded()) return nullptr;
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    auto handles = std::make_unique<Handles>();
    // The phone's frame may be taller than the desktop: start at a size that fits, keeping the aspect ratio.
    int winW = width, winH = height;
    SDL_Rect usable;
    if (sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && winH > usable.h - 40) {
        const double f = static_cast<double>(usable.h - 40) / winH;
        winW = static_cast<int>(winW * f);
        winH = static_cast<int>(winH * f);
    }
    handles->window = sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!handles->window) return nullptr;
    // The window's surface stays in memory: without this SDL would draw it through an OpenGL texture.
    sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Failing here, or at the window above, returns through the Handles destructor, which closes
    // the window and video again.
    if (!sdl().SDL_GetWindowSurface(handles->window)) return nullptr;
    sdl().SDL_StartTextInput();
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(handles), width, height));
}

SdlDisplay::SdlDisplay(std::unique_ptr<Handles> handles, int width, int height)
    : handles_(std::move(handles)), width_(width), height_(height) {}

SdlDisplay::~SdlDisplay() { sdl().SDL_StopTextInput(); }

// scale is the smaller ratio, so the whole frame fits: a 1000 x 2000 frame on an 800 x 800 surface
// gets scale 0.4, a 400 x 800 picture at x = 200, y = 0. Width and height stay at least 1, so
// toFrame and sampleAt never divide by zero; max(1, surface size) keeps the clamp's upper bound
// from falling below its lower one on an empty surface.
SdlDisplay::Fit SdlDisplay::fitIn(int surfaceWidth, int surfaceHeight) const {
    Fit fit;
    fit.scale = std::min(static_cast<double>(surfaceWidth) / width_, static_cast<double>(surfaceHeight) / height_);
    fit.width = std::clamp(static_cast<int>(std::lround(width_ * fit.scale)), 1, std::max(1, surfaceWidth));
    fit.height = std::clamp(static_cast<int>(std::lround(height_ * fit.scale)), 1, std::max(1, surfaceHeight));
    fit.x = (surfaceWidth - fit.width) / 2;
    fit.y = (surfaceHeight - fit.height) / 2;
    return fit;
}

// Without a surface or window size the position passes unchanged. Otherwise, with the fit above on
// a 400 x 400 point window and 800 x 800 surface, window x = 150 gives px = 300 and x = (300 -
// 200) * 1000 / 400 = 250; the black margins map below 0 or past the frame.
void SdlDisplay::toFrame(double windowX, double windowY, double& x, double& y) const {
    int winW = 0, winH = 0;
    sdl().SDL_GetWindowSize(handles_->window, &winW, &winH);
    SDL_Surface* surface = sdl().SDL_GetWindowSurface(handles_->window);
    if (!surface || winW <= 0 || winH <= 0) {
        x = windowX;
        y = windowY;
        return;
    }
    // Window coordinates may be points on a high-density display; the surface counts pixels.
    const double px = windowX * surface->w / winW, py = windowY * surface->h / winH;
    const Fit fit = fitIn(surface->w, surface->h);
    x = (px - fit.x) * width_ / fit.width;
    y = (py - fit.y) * height_ / fit.height;
}

namespace {

// Where one row or column of the shown picture samples the frame: the two frame pixels and the second's weight
// (0..256), from the pixel's own position alone.
struct Sample {
    int first = 0, second = 0;
    std::uint32_t weight = 0;
};

// The shown pixel's centre (+0.5) goes into frame coordinates and back onto the frame's pixel grid
// (-0.5). Column 200 with offset 200, 400 shown and 1000 frame pixels: at = 0.75, so first = 0,
// second = 1, weight = 192. The clamp keeps edge samples inside the frame; at the last pixel
// second equals first.
Sample sampleAt(int shown, int offset, int shownSize, int frameSize) {
    const double at = (shown - offset + 0.5) * frameSize / shownSize - 0.5;
    const double clamped = std::clamp(at, 0.0, static_cast<double>(frameSize - 1));
    Sample s;
    s.first = static_cast<int>(std::floor(clamped));
    s.second = std::min(s.first + 1, frameSize - 1);
    s.weight = static_cast<std::uint32_t>(std::lround((clamped - s.first) * 256));
    return s;
}

// Two 8-bit-per-channel ARGB pixels mixed, `w` of 256 from `b`.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // Red with blue, and alpha with green, are multiplied as two 16-bit lanes of one word: each
    // sum is at most 255 * 256 = 65280, so no lane carries into the next. The first pair is
    // shifted down afterwards; the second was shifted down beforehand, so masking the high bytes
    // puts it back in place.
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    const std::uint32_t ag = (((a >> 8) & 0xff00ffu) * v + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

}  // namespace

void SdlDisplay::present(const RenderSurface& frame, const std::vector<PixelRect>& changed) {
    SDL_Surface* surface = sdl().SDL_GetWindowSurface(handles_->window);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    // A surface of another size than the one last drawn whole (new or resized) holds nothing worth
    // keeping, so it is drawn whole, as when no parts are given.
    const bool whole = changed.empty() || surface->w != shownWidth_ || surface->h != shownHeight_;
    const Fit fit = fitIn(surface->w, surface->h);
    // A frame of another size than the display was opened for is not copied at all.
    const bool drawable = !frame.isEmpty() && frame.width() == width_ && frame.height() == height_;
    // The parts of the surface to draw, each grown by what a bilinear sample of the changed pixels reaches.
    std::vector<SDL_Rect> parts;
    const SDL_Rect all{fit.x, fit.y, fit.width, fit.height};
    if (whole || !drawable) {
        parts.push_back(all);
    } else {
        const double sx = static_cast<double>(fit.width) / width_, sy = static_cast<double>(fit.height) / height_;
        for (const PixelRect& r : changed) {
            if (r.isEmpty()) continue;
            // Each rectangle grows by one frame pixel per side, since a shown pixel mixes the
            // frame pixels beside its sample, then by one surface pixel for rounding, and is
            // clamped to the picture. With sx = 0.4, fit.x = 200, r.x = 10 and width 5: x0 =
            // floor(203.6) - 1 = 202, x1 = ceil(206.4) + 1 = 208.
            const int x0 = std::max(fit.x, static_cast<int>(std::floor(fit.x + (r.x - 1) * sx)) - 1);
            const int y0 = std::max(fit.y, static_cast<int>(std::floor(fit.y + (r.y - 1) * sy)) - 1);
            const int x1 = std::min(fit.x + fit.width, static_cast<int>(std::ceil(fit.x + (r.x + r.width + 1) * sx)) + 1);
            const int y1 = std::min(fit.y + fit.height, static_cast<int>(std::ceil(fit.y + (r.y + r.height + 1) * sy)) + 1);
            if (x1 > x0 && y1 > y0) parts.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        if (parts.empty()) return;
    }
    if (whole) {
        // Pixel value 0 clears the whole surface, margins included, before the picture goes on it.
        sdl().SDL_FillRect(surface, nullptr, 0);
        shownWidth_ = surface->w;
        shownHeight_ = surface->h;
    }
    if (drawable) {
        cairo_surface_t* s = frame.cairoSurface();
        // Cairo needs a flush before its image data is read directly.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride); };
        // Cairo's ARGB32 is native-endian 32-bit ARGB; a surface of the same layout (alpha or not) is written
        // directly, any other through a converted row.
        const SDL_PixelFormat* format = surface->format;
        // The alpha mask is not compared, so RGB and ARGB layouts with these masks both take the
        // direct path.
        const bool direct = format->BytesPerPixel == 4 && format->Rmask == 0xff0000u && format->Gmask == 0xff00u &&
                            format->Bmask == 0xffu;
        // When the picture is the frame at its own size, rows are copied instead of sampled.
        const bool same = fit.width == width_ && fit.height == height_;
        std::vector<std::uint32_t> line;
        std::vector<Sample> columns;
        for (const SDL_Rect& part : parts) {
            line.resize(static_cast<std::size_t>(part.w));
            if (!same) {
                columns.resize(static_cast<std::size_t>(part.w));
                // Column samples depend only on x, so they are worked out once per part and reused
                // on every row.
                for (int i = 0; i < part.w; ++i) columns[i] = sampleAt(part.x + i, fit.x, fit.width, width_);
            }
            for (int y = part.y; y < part.y + part.h; ++y) {
                auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                             std::ptrdiff_t(y) * surface->pitch) + part.x;
                std::uint32_t* target = direct ? out : line.data();
                if (same) {
                    std::memcpy(target, row(y - fit.y) + (part.x - fit.x), line.size() * 4);
                } else {
                    const Sample r = sampleAt(y, fit.y, fit.height, height_);
                    const std::uint32_t* a = row(r.first);
                    const std::uint32_t* b = row(r.second);
                    for (int i = 0; i < part.w; ++i) {
                        const Sample& c = columns[i];
                        // Bilinear: each of the two frame rows is mixed across its two columns,
                        // then the two results by the row's weight.
                        target[i] = mix(mix(a[c.first], a[c.second], c.weight), mix(b[c.first], b[c.second], c.weight),
                                        r.weight);
                    }
                }
                // The scratch row, in SDL's ARGB8888 (the same native 32-bit layout as Cairo's),
                // is converted into the surface's format at this row and column.
                if (!direct)
                    sdl().SDL_ConvertPixels(part.w, 1, SDL_PIXELFORMAT_ARGB8888, line.data(), part.w * 4,
                                            format->format,
                                            static_cast<unsigned char*>(surface->pixels) +
                                                std::ptrdiff_t(y) * surface->pitch + part.x * format->BytesPerPixel,
                                            surface->pitch);
            }
        }
    }
    if (whole) sdl().SDL_UpdateWindowSurface(handles_->window);
    else sdl().SDL_UpdateWindowSurfaceRects(handles_->window, parts.data(), static_cast<int>(parts.size()));
}

void SdlDisplay::waitForEvents(double seconds) {
    // A null event pointer leaves the waiting event in SDL's queue for pollEvents.
    if (seconds < 0) {
        sdl().SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up: waking a little early would only spin until the timer is due.
    const double ms = std::ceil(seconds * 1000);
    // Zero seconds returns at once; 0.0021 s waits 3 ms; the cap keeps the count within SDL's int.
    if (ms >= 1) sdl().SDL_WaitEventTimeout(nullptr, ms > 1e6 ? 1000000 : static_cast<int>(ms));
}

void SdlDisplay::wake() {
    // The event carries nothing: pollEvents passes it by in its default case, so it only ends a
    // wait.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    sdl().SDL_PushEvent(&e);
}

std::vector<SdlDisplay::Event> SdlDisplay::pollEvents(int timeoutMs) {
    std::vector<Event> events;
    SDL_Event e;
    // Only the first event may be waited for; the loop then drains whatever is queued without
    // waiting.
    bool have = timeoutMs > 0 ? sdl().SDL_WaitEventTimeout(&e, timeoutMs) != 0 : sdl().SDL_PollEvent(&e) != 0;
    while (have) {
        switch (e.type) {
            case SDL_QUIT:
                events.push_back({Event::Kind::Quit, 0, 0, {}});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.push_back({Event::Kind::Quit, 0, 0, {}});
                // What the window showed may be gone (uncovered, resized, restored): it is drawn again.
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    events.push_back({Event::Kind::Exposed, 0, 0, {}});
                break;
            case SDL_MOUSEWHEEL: {
                // Multiplying by flip undoes SDL's reversed sign for flipped wheels, and y is
                // negated because SDL's positive y turns towards the content's start; a turn of
                // zero on both axes is dropped below.
                const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                double x = 0, y = 0;
                toFrame(e.wheel.mouseX, e.wheel.mouseY, x, y);
                Event wheel{Event::Kind::Wheel, x, y, {}};
                wheel.dx = flip * e.wheel.preciseX;
                wheel.dy = -flip * e.wheel.preciseY;
                if (wheel.dx != 0 || wheel.dy != 0) events.push_back(std::move(wheel));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button makes a pointer; pointerDown_ holds moves and releases to a
                // press that was seen.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    double x = 0, y = 0;
                    toFrame(e.button.x, e.button.y, x, y);
                    events.push_back({Event::Kind::PointerDown, x, y, {}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (pointerDown_) {
                    double x = 0, y = 0;
                    toFrame(e.motion.x, e.motion.y, x, y);
                    events.push_back({Event::Kind::PointerMove, x, y, {}});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    pointerDown_ = false;
                    double x = 0, y = 0;
                    toFrame(e.button.x, e.button.y, x, y);
                    events.push_back({Event::Kind::PointerUp, x, y, {}});
                }
                break;
            case SDL_TEXTINPUT:
                events.push_back({Event::Kind::Text, 0, 0, e.text.text});
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                std::optional<Event::Kind> kind;
                switch (key) {
                    case SDLK_BACKSPACE: kind = Event::Kind::Backspace; break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: kind = Event::Kind::Return; break;
                    case SDLK_ESCAPE: kind = Event::Kind::Escape; break;
                    case SDLK_TAB: kind = shift ? Event::Kind::BackTab : Event::Kind::Tab; break;
                    case SDLK_LEFT: kind = Event::Kind::Left; break;
                    case SDLK_RIGHT: kind = Event::Kind::Right; break;
                    case SDLK_HOME: kind = Event::Kind::Home; break;
                    case SDLK_END: kind = Event::Kind::End; break;
                    case SDLK_DELETE: kind = Event::Kind::Delete; break;
                    // Ctrl+V reads the clipboard at once into a Paste event while kind stays
                    // empty, so no second event follows; unlisted keys give nothing here, as typed
                    // characters come through SDL_TEXTINPUT.
                    case SDLK_v:
                        if (ctrl) events.push_back({Event::Kind::Paste, 0, 0, clipboardText()});
                        break;
                    default: break;
                }
                if (kind) events.push_back({*kind, 0, 0, {}});
                break;
            }
            default:
                break;
        }
        have = sdl().SDL_PollEvent(&e) != 0;
    }
    return events;
}

std::string SdlDisplay::clipboardText() const {
    // The returned text must go back through SDL_free, so it is copied into a std::string first; a
    // null result gives empty text.
    if (!sdl().SDL_HasClipboardText()) return {};
    char* text = sdl().SDL_GetClipboardText();
    std::string out = text ? text : "";
    sdl().SDL_free(text);
    return out;
}

}  // namespace platform::render
