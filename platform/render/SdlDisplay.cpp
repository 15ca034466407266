#include "platform/render/SdlDisplay.h"

#include "platform/foundation/Log.h"
#include "platform/render/RenderSurface.h"
#include "platform/sdl/SdlLibrary.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform::render {

namespace {

// SDL2's functions, once isLoaded() said they are there.
const sdl::Sdl& sdl() { return *sdl::sdl().functions; }

}  // namespace

struct SdlDisplay::Handles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ~Handles() {
        if (texture) sdl().SDL_DestroyTexture(texture);
        if (renderer) sdl().SDL_DestroyRenderer(renderer);
        if (window) sdl().SDL_DestroyWindow(window);
        shutDownVideo();
    }
};

void SdlDisplay::shutDownVideo() {
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With nothing else running, SDL_Quit also closes what video brought up (its D-Bus connection).
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
}

bool SdlDisplay::displayNamed() {
    auto named = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

bool SdlDisplay::isLoaded() {
    const auto& library = sdl::sdl();
    if (!library) Log::write("window: " + library.error + "; no window can open");
    return static_cast<bool>(library);
}

bool SdlDisplay::videoStarts() {
    if (!displayNamed() || !isLoaded()) return false;
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    shutDownVideo();
    return true;
}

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
    handles->renderer =
        sdl().SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!handles->renderer) handles->renderer = sdl().SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
    if (!handles->renderer) return nullptr;
    sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Logical size: SDL scales the frame to the window and reports mouse positions in frame pixels.
    sdl().SDL_RenderSetLogicalSize(handles->renderer, width, height);
    // Cairo's ARGB32 is native-endian 32-bit ARGB, which is SDL's ARGB8888.
    handles->texture = sdl().SDL_CreateTexture(handles->renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!handles->texture) return nullptr;
    sdl().SDL_StartTextInput();
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(handles), width, height));
}

SdlDisplay::SdlDisplay(std::unique_ptr<Handles> handles, int width, int height)
    : handles_(std::move(handles)), width_(width), height_(height) {}

SdlDisplay::~SdlDisplay() { sdl().SDL_StopTextInput(); }

void SdlDisplay::present(const RenderSurface& frame) {
    sdl().SDL_SetRenderDrawColor(handles_->renderer, 0, 0, 0, 255);
    sdl().SDL_RenderClear(handles_->renderer);
    if (!frame.isEmpty() && frame.width() == width_ && frame.height() == height_) {
        cairo_surface_t* s = frame.cairoSurface();
        cairo_surface_flush(s);
        sdl().SDL_UpdateTexture(handles_->texture, nullptr, cairo_image_surface_get_data(s),
                                cairo_image_surface_get_stride(s));
        sdl().SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, nullptr);
    }
    sdl().SDL_RenderPresent(handles_->renderer);
}

void SdlDisplay::waitForEvents(double seconds) {
    if (seconds < 0) {
        sdl().SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up: waking a little early would only spin until the timer is due.
    const double ms = std::ceil(seconds * 1000);
    if (ms >= 1) sdl().SDL_WaitEventTimeout(nullptr, ms > 1e6 ? 1000000 : static_cast<int>(ms));
}

void SdlDisplay::wake() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    sdl().SDL_PushEvent(&e);
}

std::vector<SdlDisplay::Event> SdlDisplay::pollEvents(int timeoutMs) {
    std::vector<Event> events;
    SDL_Event e;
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
                const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                float x = 0, y = 0;
                sdl().SDL_RenderWindowToLogical(handles_->renderer, e.wheel.mouseX, e.wheel.mouseY, &x, &y);
                Event wheel{Event::Kind::Wheel, x, y, {}};
                wheel.dx = flip * e.wheel.preciseX;
                wheel.dy = -flip * e.wheel.preciseY;
                if (wheel.dx != 0 || wheel.dy != 0) events.push_back(std::move(wheel));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    events.push_back({Event::Kind::PointerDown, double(e.button.x), double(e.button.y), {}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (pointerDown_) events.push_back({Event::Kind::PointerMove, double(e.motion.x), double(e.motion.y), {}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    pointerDown_ = false;
                    events.push_back({Event::Kind::PointerUp, double(e.button.x), double(e.button.y), {}});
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
    if (!sdl().SDL_HasClipboardText()) return {};
    char* text = sdl().SDL_GetClipboardText();
    std::string out = text ? text : "";
    sdl().SDL_free(text);
    return out;
}

}  // namespace platform::render
