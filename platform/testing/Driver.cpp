#include "platform/testing/Driver.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/DecoderQueue.h"
#include "platform/media/WebViewImageFetcher.h"
#include "platform/net/TransferWorker.h"
#include "platform/testing/MainLoopSettle.h"
#include "platform/testing/ScreenRecorder.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/web/WebViewHttpFetcher.h"
#include "platform/ui/controllers/Window.h"

#include <nlohmann/json.hpp>


namespace platform::testing {

using ui::Point;
using ui::Rect;
using ui::View;

Driver::Driver() = default;

Driver::~Driver() { tearDown(); }

void Driver::tearDown() {
    // The delegate and all it holds go while their environment is still current.
    delegate_.reset();
    environment_.reset();
    home_.clear();
}

bool Driver::launch(const DelegateFactory& factory, const std::function<void()>& setup,
                    const Value::Dictionary& launchOptions) {
    tearDown();
    // Music plays through SDL's dummy audio driver: the same timing and notifications, no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    environment_.emplace();
    home_ = environment_->home();
    // Web views fetch pages and pictures as they do in the program.
    ui::WebViewHttpFetcher::install();
    media::WebViewImageFetcher::install();
    if (setup) setup();
    delegate_ = factory ? factory() : nullptr;
    Application& app = Application::shared();
    app.setDelegate(delegate_);
    const bool answer = app.finishLaunching(launchOptions);
    app.becomeActive();
    runPending();
    return answer;
}

// --- Screen ---------------------------------------------------------------------------------------------------

std::shared_ptr<ui::Window> Driver::keyWindow() const {
    return ui::Window::keyWindow();
}

std::shared_ptr<View> Driver::root() const { return keyWindow(); }

std::shared_ptr<View> Driver::laidOutRoot() const {
    auto r = root();
    if (r) r->layoutIfNeeded();
    return r;
}

std::shared_ptr<ui::ViewController> Driver::topViewController() const {
    auto window = keyWindow();
    if (!window) return nullptr;
    auto vc = window->rootViewController();
    for (int guard = 0; vc && guard < 100; ++guard) {
        if (auto presented = vc->presentedViewController()) {
            vc = presented;
        } else if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(vc); nav && nav->topViewController()) {
            vc = nav->topViewController();
        } else if (auto tab = std::dynamic_pointer_cast<ui::TabBarController>(vc);
                   tab && tab->selectedViewController()) {
            vc = tab->selectedViewController();
        } else {
            break;
        }
    }
    return vc;
}

std::string Driver::topScreenClass() const {
    auto vc = topViewController();
    return vc ? vc->className() : std::string();
}

// --- Finding --------------------------------------------------------------------------------------------------

std::shared_ptr<View> Driver::findById(std::string_view identifier) const {
    auto r = laidOutRoot();
    if (!r) return nullptr;
    auto all = ViewQuery::withIdentifier(*r, identifier);
    return all.empty() ? nullptr : all.back();
}

std::shared_ptr<View> Driver::findByText(std::string_view text) const {
    auto all = findAllByText(text);
    return all.empty() ? nullptr : all.back();
}

std::vector<std::shared_ptr<View>> Driver::findAllByText(std::string_view text) const {
    auto r = laidOutRoot();
    return r ? ViewQuery::withText(*r, text) : std::vector<std::shared_ptr<View>>{};
}

std::vector<std::shared_ptr<View>> Driver::findAllContainingText(std::string_view text) const {
    auto r = laidOutRoot();
    return r ? ViewQuery::containingText(*r, text) : std::vector<std::shared_ptr<View>>{};
}

std::vector<std::shared_ptr<View>> Driver::findAllByClass(std::string_view className) const {
    auto r = laidOutRoot();
    return r ? ViewQuery::ofClass(*r, className) : std::vector<std::shared_ptr<View>>{};
}

std::vector<std::string> Driver::visibleTexts() const {
    auto r = laidOutRoot();
    return r ? ViewQuery::visibleTexts(*r) : std::vector<std::string>{};
}

bool Driver::isVisible(const View& view) { return ViewQuery::isVisible(view); }

Rect Driver::windowFrame(const View& view) { return ViewQuery::windowFrame(view); }

// --- Touch ----------------------------------------------------------------------------------------------------

std::shared_ptr<View> Driver::tap(Point windowPoint) { return touch_.tap(windowPoint); }

std::shared_ptr<View> Driver::tap(const std::shared_ptr<View>& view) { return touch_.tap(view); }

std::shared_ptr<View> Driver::tapText(std::string_view text) { return touch_.tapText(text); }

std::shared_ptr<View> Driver::tapId(std::string_view identifier) { return tap(findById(identifier)); }

void Driver::drag(Point from, Point to, int steps) { touch_.drag(from, to, steps); }

void Driver::swipeFrom(Point from, Direction direction, double distance) {
    touch_.swipeFrom(from, direction, distance);
}

void Driver::swipe(Direction direction, double distance) { touch_.swipe(direction, distance); }

void Driver::swipe(Direction direction, const std::shared_ptr<View>& view, double distance) {
    touch_.swipe(direction, view, distance);
}

void Driver::swipeBackFromLeftEdge() { touch_.swipeBackFromLeftEdge(); }

std::shared_ptr<ui::ScrollView> Driver::frontScrollView() const {
    auto all = findAll<ui::ScrollView>();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->canScrollVertically()) return *it;
    return nullptr;
}

void Driver::dragPastEnd(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) {
    touch_.dragPastEnd(scrollView, overshoot);
}

void Driver::dragPastStart(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) {
    touch_.dragPastStart(scrollView, overshoot);
}

// --- Keyboard -------------------------------------------------------------------------------------------------

std::size_t Driver::type(const std::string& text) { return keyboard_.type(text); }

std::size_t Driver::typeInto(const std::shared_ptr<View>& view, const std::string& text) {
    tap(view);
    return type(text);
}

bool Driver::clearText() { return keyboard_.clearText(); }

bool Driver::deleteBackward(int times) { return keyboard_.deleteBackward(times); }

bool Driver::paste(const std::string& text) { return keyboard_.paste(text); }

bool Driver::pressReturn() { return keyboard_.pressReturn(); }

bool Driver::dismissKeyboard() { return keyboard_.dismiss(); }

bool Driver::isKeyboardVisible() const { return keyboard_.isVisible(); }

// --- Alerts ---------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<ui::AlertView>> Driver::alerts() const { return ui::AlertView::visibleAlerts(); }

std::shared_ptr<ui::AlertView> Driver::topAlert() const { return ui::AlertView::topAlert(); }

std::vector<std::string> Driver::alertTexts() const {
    std::vector<std::string> out;
    auto alert = topAlert();
    if (!alert) return out;
    if (alert->title()) out.push_back(*alert->title());
    if (alert->message()) out.push_back(*alert->message());
    for (long i = 0; i < alert->numberOfButtons(); ++i)
        if (auto t = alert->buttonTitleAtIndex(i)) out.push_back(*t);
    return out;
}

bool Driver::tapAlertButton(std::string_view title) {
    auto alert = topAlert();
    if (!alert) return false;
    for (long i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == title) return tapAlertButton(static_cast<int>(i));
    return false;
}

bool Driver::tapAlertButton(int index) {
    auto alert = topAlert();
    if (!alert || index < 0) return false;
    if (auto r = root()) r->layoutIfNeeded();
    const auto buttons = alert->buttons();
    if (static_cast<std::size_t>(index) >= buttons.size()) return false;
    const auto& button = buttons[static_cast<std::size_t>(index)];
    return TouchInput::reached(tap(button), button);
}

// --- Time and network -----------------------------------------------------------------------------------------

void Driver::advance(double seconds) { RunLoop::main().advance(seconds); }

void Driver::runPending() { settleMainLoop(); }

bool Driver::waitForNetwork(const std::function<bool()>& pred, double realTimeout) {
    return RunLoop::main().runUntil(pred, realTimeout);
}

bool Driver::waitForNetwork(double realTimeout) {
    auto& loop = RunLoop::main();
    // Transfers and picture decoders count their work until its result is handed over on the loop: none active and
    // nothing waiting to run means every answer asked for has arrived; one still active is woken by its post.
    return loop.runUntil(
        [&loop] {
            return net::TransferWorker::shared().activeCount() == 0 &&
                   media::DecoderQueue::shared().activeCount() == 0 && loop.pendingTaskCount() == 0;
        },
        realTimeout);
}

// --- Records --------------------------------------------------------------------------------------------------

std::vector<std::string> Driver::openedURLs() const { return Application::shared().openedURLs(); }

std::optional<std::string> Driver::tipText() const { return tipProvider_ ? tipProvider_() : std::nullopt; }

nlohmann::json Driver::dump() const { return ScreenRecorder::dump(topScreenClass(), tipText()); }

std::string Driver::dumpJSON(int indent) const { return dump().dump(indent); }

std::string Driver::snapshotDirectory() { return ScreenRecorder::snapshotDirectory(); }

std::string Driver::snapshot(const std::string& name) const { return ScreenRecorder::snapshot(name); }

render::RenderSurface Driver::render() const { return ScreenRecorder::render(); }

}  // namespace platform::testing
