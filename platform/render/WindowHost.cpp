/*
 * Joins an SdlDisplay to the UI: opens a window of the main screen's pixel size, runs the main
 * RunLoop with turn as its work and the display's wait as its sleep, sends input to the touch
 * dispatcher, the keyboard and scroll views, and draws frames. drawWhenDue decides from frameDue_,
 * the DisplayMarks, the wall-clock minute and the shown windows whether a frame is due; present
 * then redraws either the marked parts of the kept frame_ or the whole stack and hands the display
 * only what changed. The drawn* fields keep what the last frame showed for the next comparison.
 */
#include "platform/render/WindowHost.h"

#include "platform/render/DesktopOpener.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/DisplayMarks.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace platform::render {

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() = default;

bool WindowHost::isDisplayAvailable() {
    return SdlDisplay::videoStarts();
}

// Frame pixels are the main screen's points times its scale, rounded up: 390 x 844 points at scale
// 3 give 1170 x 2532. A second call keeps the open display.
bool WindowHost::open(const std::string& title) {
    if (display_) return true;
    const ui::Screen& screen = ui::Screen::main();
    const double scale = screen.scale();
    const int w = static_cast<int>(std::ceil(screen.bounds().width() * scale));
    const int h = static_cast<int>(std::ceil(screen.bounds().height() * scale));
    display_ = SdlDisplay::open(title, w, h);
    if (display_) ui::Keyboard::shared().setShowsCaret(true);
    return display_ != nullptr;
}

// Blocks until the loop stops; false only when no window opens. Both flags are reset so the first
// turn draws, and the URL opener is installed only for the run.
bool WindowHost::run(const std::string& title) {
    if (!open(title)) return false;
    RunLoop& loop = RunLoop::main();
    loop.useRealClock();
    closeRequested_ = false;
    frameDue_ = true;
    Application::shared().setURLOpener(urlOpener_);
    loop.run({.turn = [this] { return turn(); },
              .sleep = [this](double seconds) { display_->waitForEvents(seconds); },
              .wake = &SdlDisplay::wake});
    Application::shared().setURLOpener(nullptr);
    return true;
}

void WindowHost::openWithDesktop(const std::string& url) {
    // The desktop's opener may take its time (or wait for the program it starts): never on the main thread.
    std::thread([url] { DesktopOpener().open(url); }).detach();
}

// Live, visible, unhidden Windows from the application's list; when there are none, the key window
// alone, without those checks. The stable sort keeps list order among equal levels and puts the
// topmost last, as renderStack expects.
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

// A new surface on each call, apart from frame_ and the display, always with the status strip.
RenderSurface WindowHost::renderFrame() {
    const ui::Screen& screen = ui::Screen::main();
    return renderer_.renderStack(visibleWindows(), screen.bounds().size, screen.scale(), true);
}

// Polls without waiting and draws without the refresh cap; false once a close was asked.
bool WindowHost::frame() {
    if (display_) {
        for (const auto& event : display_->pollEvents()) {
            if (!handleEvent(event)) closeRequested_ = true;
            frameDue_ = true;
        }
        if (!closeRequested_) drawWhenDue(false);
    }
    return !closeRequested_;
}

namespace {

// A monotonic clock paces frames; the status strip's minute comes from Date::now instead.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Returns the delay drawWhenDue asks for, or 0 after stopping the loop when the display is gone or
// a close was asked.
double WindowHost::turn() {
    RunLoop& loop = RunLoop::main();
    if (!display_) {
        loop.stop();
        return 0;
    }
    for (const auto& event : display_->pollEvents()) {
        if (!handleEvent(event)) closeRequested_ = true;
        frameDue_ = true;  // input shows itself (a pressed button, a moved caret)
    }
    if (closeRequested_) {
        loop.stop();
        return 0;
    }
    return drawWhenDue(true);
}

double WindowHost::drawWhenDue(bool oneFramePerRefresh) {
    const auto windows = visibleWindows();
    // Layout first: a view that only asked for layout changes what is shown through it.
    for (const auto& window : windows) window->layoutIfNeeded();
    ui::DisplayMarks& marks = ui::DisplayMarks::shared();
    const bool moving = marks.isActive();
    // The status bar shows the minute of the wall clock.
    const double wall = Date::now();
    const auto minute = static_cast<long long>(std::floor(wall / 60));
    std::vector<const ui::View*> shown;
    for (const auto& window : windows) shown.push_back(window.get());
    const bool due = frameDue_ || moving || marks.generation() != drawnGeneration_ || minute != drawnMinute_ ||
                     shown != drawnWindows_;
    if (due) {
        // At most one frame per display refresh; whatever comes meanwhile goes into the next one.
        const double wait = lastFrameAt_ + kFrameInterval - steadySeconds();
        // Returning early leaves frameDue_ and the marks untouched, so the frame comes on a later
        // turn.
        if (oneFramePerRefresh && wait > 0) return wait;
        // What moves, input, another set of windows or an unknown change: the whole frame. Otherwise only what
        // the marked views cover, and the status strip when its minute turned.
        const bool whole = frameDue_ || moving || shown != drawnWindows_;
        std::optional<std::vector<PixelRect>> parts = changedParts(windows, marks.takeChanges(), whole);
        // Only a partial frame needs the strip added; a whole one draws it anyway.
        if (parts && minute != drawnMinute_)
            parts->push_back(Renderer::statusBarPart(ui::Screen::main().bounds().size, ui::Screen::main().scale()));
        present(windows, parts);
        drawnMinute_ = minute;
        drawnWindows_ = std::move(shown);
        // While something moves, the loop is asked back at the next refresh slot after the frame
        // just drawn.
        if (moving) return std::max(0.0, lastFrameAt_ + kFrameInterval - steadySeconds());
    }
    return (minute + 1) * 60.0 - wall + 0.01;
}

std::optional<std::vector<PixelRect>> WindowHost::changedParts(const std::vector<std::shared_ptr<ui::View>>& windows,
                                                               const ui::DisplayMarks::Changes& changes,
                                                               bool whole) const {
    // nullopt, meaning a whole frame, also when the marks name the whole display or the renderer
    // cannot bound a change.
    if (whole || changes.wholeDisplay) return std::nullopt;
    const ui::Screen& screen = ui::Screen::main();
    auto parts = renderer_.changedParts(changes.views, windows, screen.scale());
    if (!parts) return std::nullopt;
    // Parts covering most of the frame cost more than it, drawn as one.
    const double area = screen.bounds().width() * screen.bounds().height() * screen.scale() * screen.scale();
    double covered = 0;
    for (const PixelRect& r : *parts) covered += double(r.width) * r.height;
    // At 1170 x 2532 pixels the area is 2,962,440, so parts adding up beyond 1,481,220 give a
    // whole frame; overlapping parts each count in full.
    if (covered > area / 2) return std::nullopt;
    return parts;
}

void WindowHost::present(const std::vector<std::shared_ptr<ui::View>>& windows,
                         std::optional<std::vector<PixelRect>> parts) {
    const ui::Screen& screen = ui::Screen::main();
    ui::DisplayMarks& marks = ui::DisplayMarks::shared();
    // Set before drawing, so the refresh cap counts from this frame's start.
    lastFrameAt_ = steadySeconds();
    if (!parts) marks.takeChanges();  // a whole frame shows every change so far
    // renderStackParts refuses when frame_ is not kept at this size; the frame is then drawn
    // whole.
    if (parts && !renderer_.renderStackParts(frame_, *parts, windows, screen.bounds().size, screen.scale(), true))
        parts.reset();
    if (!parts) renderer_.renderStack(frame_, windows, screen.bounds().size, screen.scale(), true);
    // Layout done while drawing marks what this very frame shows; where a part was drawn, changes outside it go
    // into a second pass now.
    if (parts) {
        // nullopt here means a late change cannot be bounded, so the frame is drawn whole again;
        // an empty list needs nothing more.
        if (auto late = changedParts(windows, marks.takeChanges(), false)) {
            if (!late->empty() &&
                renderer_.renderStackParts(frame_, *late, windows, screen.bounds().size, screen.scale(), true))
                parts->insert(parts->end(), late->begin(), late->end());
        } else {
            renderer_.renderStack(frame_, windows, screen.bounds().size, screen.scale(), true);
            parts.reset();
        }
    } else {
        marks.takeChanges();
    }
    drawnGeneration_ = marks.generation();
    frameDue_ = false;
    // Nothing reaches the display and framesDrawn_ stays, though the flags above count the frame
    // as done.
    if (parts && parts->empty()) return;  // what changed is in no window shown
    // An empty list makes the display show the whole frame; a parts list reaching here is never
    // empty.
    display_->present(frame_, parts.value_or(std::vector<PixelRect>{}));
    ++framesDrawn_;
}

// Frame pixels to points: x = 300 at scale 3 is 100.
ui::Point WindowHost::toPoints(double x, double y) const {
    const double scale = ui::Screen::main().scale();
    return {x / scale, y / scale};
}

std::shared_ptr<ui::View> WindowHost::windowAt(ui::Point point) const {
    // The topmost window that has a view taking the touch there; the key window otherwise.
    auto windows = visibleWindows();
    // Windows are tried topmost first, each laid out before its hit test so current frames are
    // used.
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
        // Only Quit returns false, which both callers turn into a close request.
        case Kind::Quit:
            return false;
        case Kind::PointerDown: {
            const ui::Point p = toPoints(event.x, event.y);
            // A press while a touch is still tracked, its release never seen, cancels that touch
            // before a new one starts on the window under the point.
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
            // Typed text and pastes are held back while the keyboard has a modal key target; key
            // presses below still go to pressKey.
            if (!keyboard.modalKeyTarget()) keyboard.type(event.text);
            break;
        case Kind::Paste:
            if (!event.text.empty() && !keyboard.modalKeyTarget()) keyboard.paste(event.text);
            break;
        case Kind::Wheel:
            // The event counts wheel steps; kWheelStep turns them into points.
            scrollByWheel(toPoints(event.x, event.y), {event.dx * kWheelStep, event.dy * kWheelStep});
            break;
        case Kind::Exposed:
            frameDue_ = true;
            break;
        case Kind::Backspace: keyboard.pressKey(ui::KeyboardKey::Backspace); break;
        case Kind::Delete: keyboard.pressKey(ui::KeyboardKey::Delete); break;
        case Kind::Return: keyboard.pressKey(ui::KeyboardKey::Return); break;
        case Kind::Escape: keyboard.pressKey(ui::KeyboardKey::Escape); break;
        case Kind::Tab: keyboard.pressKey(ui::KeyboardKey::Tab); break;
        case Kind::BackTab: keyboard.pressKey(ui::KeyboardKey::BackTab); break;
        case Kind::Left: keyboard.pressKey(ui::KeyboardKey::Left); break;
        case Kind::Right: keyboard.pressKey(ui::KeyboardKey::Right); break;
        case Kind::Home: keyboard.pressKey(ui::KeyboardKey::Home); break;
        case Kind::End: keyboard.pressKey(ui::KeyboardKey::End); break;
    }
    return true;
}

void WindowHost::scrollByWheel(ui::Point at, ui::Point delta) {
    // The innermost scroll view under the pointer that can move that way takes the turn; others pass it outwards.
    auto window = windowAt(at);
    if (!window) return;
    window->layoutIfNeeded();
    // Walks from the hit view out through its superviews; the first scroll view that moves ends
    // the walk, and a turn no view takes is dropped.
    for (auto view = window->hitTest(window->convertPointFrom(at, nullptr)); view; view = view->superview()) {
        auto* scroll = dynamic_cast<ui::ScrollView*>(view.get());
        if (scroll && scroll->scrollByWheel(delta)) return;
    }
}

}  // namespace platform::render
