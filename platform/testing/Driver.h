#pragma once
// Drives a whole application the way a person would, for acceptance tests: launches it on a fresh app home
// under the virtual clock, finds what is on screen, taps, types, swipes and drags through real hit testing and
// touch dispatch, answers alerts, moves the clock, waits for the network, and records what it sees (a JSON
// dump of the visible tree, PNG snapshots).
//
// Each launch is a process start: it runs in a fresh environment (every shared instance new, the virtual clock at
// 0, an empty temporary app home) that the next launch or the driver's end pops, restoring the one before.

#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/render/RenderSurface.h"
#include "platform/testing/KeyboardInput.h"
#include "platform/testing/TouchInput.h"
#include "platform/ui/geometry/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class View;
class ViewController;
class Window;
class ScrollView;
class AlertView;
}  // namespace platform::ui

namespace platform::testing {

class Driver {
public:
    using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;
    using Direction = TouchInput::Direction;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // --- Launch ---------------------------------------------------------------------------------------------
    // Ends the previous launch's environment and pushes a fresh one (virtual clock at 0, new temporary app
    // home), runs `setup` in it (the caller's configuration: base URLs, stored data, SDK switches, factories;
    // what was set before launch belonged to the environment before and is not seen), creates the delegate with `factory`, launches it (didFinishLaunching, then
    // didBecomeActive) and runs what the launch deferred. Returns the delegate's launch answer.
    bool launch(const DelegateFactory& factory, const std::function<void()>& setup = {},
                const Value::Dictionary& launchOptions = {});
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    template <class T>
    std::shared_ptr<T> delegateAs() const { return std::dynamic_pointer_cast<T>(delegate_); }
    const std::string& appHome() const { return home_; }

    // --- Screen ---------------------------------------------------------------------------------------------
    std::shared_ptr<ui::Window> keyWindow() const;
    // The controller whose screen is on top: presented controllers first, then the top of navigation stacks
    // and the selected tab, all the way down.
    std::shared_ptr<ui::ViewController> topViewController() const;
    std::string topScreenClass() const;

    // --- Finding (visible views only; back-to-front order where several) ------------------------------------
    std::shared_ptr<ui::View> findById(std::string_view identifier) const;
    // The frontmost visible view showing exactly `text`.
    std::shared_ptr<ui::View> findByText(std::string_view text) const;
    std::vector<std::shared_ptr<ui::View>> findAllByText(std::string_view text) const;
    std::vector<std::shared_ptr<ui::View>> findAllContainingText(std::string_view text) const;
    std::vector<std::shared_ptr<ui::View>> findAllByClass(std::string_view className) const;
    template <class T>
    std::vector<std::shared_ptr<T>> findAll() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& v : findAllByClass(T::staticClassName()))
            if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(std::move(t));
        return out;
    }
    bool isShowing(std::string_view text) const { return findByText(text) != nullptr; }
    std::vector<std::string> visibleTexts() const;
    // Whether `view` is visible: not hidden, alpha above 0.01, ancestors visible, inside the window.
    static bool isVisible(const ui::View& view);
    // The view's rectangle in window points.
    static ui::Rect windowFrame(const ui::View& view);

    // --- Touch ----------------------------------------------------------------------------------------------
    // A tap at the centre of the visible part of `view`; returns the view that took the touch (hit testing
    // decides, as for a finger), nullptr when nothing did or the view is not visible.
    std::shared_ptr<ui::View> tap(const std::shared_ptr<ui::View>& view);
    std::shared_ptr<ui::View> tap(ui::Point windowPoint);
    // Taps the frontmost visible view showing `text` whose centre reaches it (or a view containing it, or one
    // inside it) through hit testing. nullptr when there is none.
    std::shared_ptr<ui::View> tapText(std::string_view text);
    std::shared_ptr<ui::View> tapId(std::string_view identifier);
    // A finger drag from `from` to `to` in `steps` moves, the virtual clock moving 1/60 s per move.
    void drag(ui::Point from, ui::Point to, int steps = 8);
    // A quick swipe of `distance` points in `direction`: across the middle of the window, or through the
    // centre of `view`, or starting at `from`.
    void swipe(Direction direction, double distance = 150);
    void swipe(Direction direction, const std::shared_ptr<ui::View>& view, double distance = 150);
    void swipeFrom(ui::Point from, Direction direction, double distance = 150);
    // A drag from the window's left edge to the right, as for going back in a navigation stack.
    void swipeBackFromLeftEdge();
    // Scrolls `scrollView` to its end and drags its content `overshoot` points past it, as a person pulling for
    // more (a load-more footer starts loading). The pull-to-refresh mirror: dragPastStart.
    void dragPastEnd(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot = 80);
    void dragPastStart(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot = 80);
    // The first visible scroll view (table views included) that can scroll vertically, frontmost first.
    std::shared_ptr<ui::ScrollView> frontScrollView() const;

    // --- Keyboard -------------------------------------------------------------------------------------------
    // Types into the first responder, one character at a time, each through the input's delegate; returns
    // how many characters were taken (0 when no text input is the first responder).
    std::size_t type(const std::string& text);
    // Taps `view` (a text field or text view) to make it the first responder, then types.
    std::size_t typeInto(const std::shared_ptr<ui::View>& view, const std::string& text);
    // Deletes the first responder's whole text as one edit; false when refused or there is no input.
    bool clearText();
    bool deleteBackward(int times = 1);
    bool paste(const std::string& text);
    bool pressReturn();
    bool dismissKeyboard();
    bool isKeyboardVisible() const;

    // --- Alerts ---------------------------------------------------------------------------------------------
    // Alerts shown and not yet dismissed, the one on screen first (the others wait in the queue).
    std::vector<std::shared_ptr<ui::AlertView>> alerts() const;
    // The alert on screen, nullptr when none.
    std::shared_ptr<ui::AlertView> topAlert() const;
    // The texts of the alert on screen: title, message, then the button titles in index order.
    std::vector<std::string> alertTexts() const;
    // Taps, through hit testing, the on-screen alert's button with index `index` (0: the cancel button when
    // there is one, then the others in order) or with the title `title`. False when there is no such button
    // or the tap did not reach it.
    bool tapAlertButton(int index);
    bool tapAlertButton(std::string_view title);

    // --- Time and network -----------------------------------------------------------------------------------
    // Moves the virtual clock, firing due timers and animation completions in time order.
    void advance(double seconds);
    // Runs deferred work that is ready now, without moving the clock.
    void runPending();
    // Runs the main loop until `pred` holds (results of transfers arrive meanwhile); waits at most
    // `realTimeout` seconds of real time (a bound a busy machine keeps; it returns as soon as `pred` holds).
    // Returns pred().
    bool waitForNetwork(const std::function<bool()>& pred, double realTimeout = kNetworkBound);
    // Runs the main loop until no transfer is in flight or waiting to be delivered, no picture is being decoded
    // and nothing is waiting to run. Returns whether that came within `realTimeout`.
    bool waitForNetwork(double realTimeout = kNetworkBound);
    static constexpr double kNetworkBound = 60;

    // --- Records --------------------------------------------------------------------------------------------
    // The addresses opened through Application::openURL, in order.
    std::vector<std::string> openedURLs() const;
    // The text of the tip on screen, when the provider finds one.
    void setTipTextProvider(std::function<std::optional<std::string>()> provider) {
        tipProvider_ = std::move(provider);
    }
    std::optional<std::string> tipText() const;
    // The visible tree: {"screen": top screen class, "views": [{"class", "frame": [x, y, w, h], "text",
    // "id", "hidden", "depth"}...] back to front, "alerts": [{"title", "message", "buttons", "onScreen"}...],
    // "tip", "openedURLs"}.
    nlohmann::json dump() const;
    std::string dumpJSON(int indent = 2) const;
    // Renders the key window into `<snapshotDirectory>/<name>.png` (".png" added when missing); returns the
    // path written, empty on failure.
    std::string snapshot(const std::string& name) const;
    // The key window drawn as a snapshot draws it, for looking at its pixels (ScreenRecorder::render).
    render::RenderSurface render() const;
    // $MERCHANT_SNAPSHOT_DIR, else the build folder's "snapshots".
    static std::string snapshotDirectory();

private:
    std::shared_ptr<ui::View> root() const;
    // The key window after a layout pass, so finders see screens pushed or installed since the last frame.
    std::shared_ptr<ui::View> laidOutRoot() const;
    void tearDown();

    std::optional<EnvironmentScope> environment_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::string home_;
    TouchInput touch_;
    KeyboardInput keyboard_;
    std::function<std::optional<std::string>()> tipProvider_;
};

}  // namespace platform::testing
