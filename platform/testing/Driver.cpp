#include "platform/testing/Driver.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImageLoader.h"
#include "platform/net/TransferWorker.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef MERCHANT_SNAPSHOT_DEFAULT_DIR
#define MERCHANT_SNAPSHOT_DEFAULT_DIR "snapshots"
#endif

namespace platform::testing {

using ui::Point;
using ui::Rect;
using ui::View;

namespace {

constexpr double kMoveInterval = 1.0 / 60;

std::string makeTemporaryHome() {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = base / ("merchant-test-" + std::to_string(stamp) + "-" + std::to_string(attempt));
        if (std::filesystem::create_directory(path, ec)) return path.string();
    }
    return (base / "merchant-test-home").string();
}

// Whether `a` is `b`, or one contains the other.
bool related(const View* a, const View* b) {
    return a == b || a->isDescendantOfView(b) || b->isDescendantOfView(a);
}

Point centerOf(const Rect& r) { return {r.midX(), r.midY()}; }

Point offsetPoint(Point p, Driver::Direction d, double distance) {
    switch (d) {
        case Driver::Direction::Left: return {p.x - distance, p.y};
        case Driver::Direction::Right: return {p.x + distance, p.y};
        case Driver::Direction::Up: return {p.x, p.y - distance};
        case Driver::Direction::Down: return {p.x, p.y + distance};
    }
    return p;
}

std::optional<std::string> inputText(const std::shared_ptr<ui::Responder>& responder) {
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) return field->text();
    if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) return view->text();
    return std::nullopt;
}

}  // namespace

Driver::Driver() = default;

Driver::~Driver() {
    tearDown();
    RunLoop::main().useRealClock();
}

void Driver::tearDown() {
    ui::Keyboard::shared().dismiss();
    ui::AlertView::dismissAll();
    Application::shared().reset();
    delegate_.reset();
    // Pictures of the previous launch: downloads dropped, memory cache emptied (the disk cache goes with the home).
    media::ImageLoader::shared().reset();
    RunLoop::main().reset();
    ui::Screen::main().reset();
    if (!home_.empty()) {
        FileManager::setAppHome("");
        UserDefaults::reloadStandard();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        home_.clear();
    }
}

bool Driver::launch(const DelegateFactory& factory, const std::function<void()>& setup,
                    const Value::Dictionary& launchOptions) {
    tearDown();
    // Music plays through SDL's dummy audio driver: the same timing and notifications, no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RunLoop::main().useVirtualClock();
    home_ = makeTemporaryHome();
    FileManager::setAppHome(home_);
    UserDefaults::reloadStandard();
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

std::shared_ptr<View> Driver::tap(Point windowPoint) {
    auto r = root();
    if (!r) return nullptr;
    ui::TouchDispatcher dispatcher(r);
    auto hit = dispatcher.tap(windowPoint);
    runPending();
    return hit;
}

std::shared_ptr<View> Driver::tap(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    if (auto r = root()) r->layoutIfNeeded();
    const Rect visible = ViewQuery::visibleRect(*view);
    if (visible.isEmpty()) return nullptr;
    return tap(centerOf(visible));
}

std::shared_ptr<View> Driver::tapText(std::string_view text) {
    auto r = root();
    if (!r) return nullptr;
    r->layoutIfNeeded();
    auto matches = ViewQuery::withText(*r, text);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const Point p = centerOf(ViewQuery::visibleRect(**it));
        auto hit = r->hitTest(r->convertPointFrom(p, nullptr));
        if (hit && related(hit.get(), it->get())) return tap(p);
    }
    return nullptr;
}

std::shared_ptr<View> Driver::tapId(std::string_view identifier) { return tap(findById(identifier)); }

void Driver::drag(Point from, Point to, int steps) {
    auto r = root();
    if (!r) return;
    steps = std::max(1, steps);
    ui::TouchDispatcher dispatcher(r);
    dispatcher.touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        RunLoop::main().advance(kMoveInterval);
        const double t = static_cast<double>(i) / steps;
        dispatcher.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    dispatcher.touchEnded(to);
    runPending();
}

void Driver::swipeFrom(Point from, Direction direction, double distance) {
    drag(from, offsetPoint(from, direction, distance), 6);
}

void Driver::swipe(Direction direction, double distance) {
    auto r = root();
    if (!r) return;
    const Rect b({0, 0}, r->bounds().size);
    const Point middle = centerOf(b);
    // Start so that the swipe's midpoint is the window's middle.
    swipeFrom(offsetPoint(middle, direction, -distance / 2), direction, distance);
}

void Driver::swipe(Direction direction, const std::shared_ptr<View>& view, double distance) {
    if (!view) return;
    if (auto r = root()) r->layoutIfNeeded();
    const Rect visible = ViewQuery::visibleRect(*view);
    if (visible.isEmpty()) return;
    swipeFrom(offsetPoint(centerOf(visible), direction, -distance / 2), direction, distance);
}

void Driver::swipeBackFromLeftEdge() {
    auto r = root();
    if (!r) return;
    const ui::Size size = r->bounds().size;
    const double y = size.height / 2;
    drag({4, y}, {size.width * 0.7, y}, 10);
}

std::shared_ptr<ui::ScrollView> Driver::frontScrollView() const {
    auto all = findAll<ui::ScrollView>();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->canScrollVertically()) return *it;
    return nullptr;
}

void Driver::dragPastEnd(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) {
    if (!scrollView) return;
    if (auto r = root()) r->layoutIfNeeded();
    // A fling brings the end into view; the drag then pulls the content past it (drags beyond the ends move the
    // content by half the finger's way, so the finger travels twice the overshoot, plus the pan's start).
    const Point end = scrollView->maxContentOffset();
    if (scrollView->contentOffset().y < end.y) scrollView->setContentOffset({scrollView->contentOffset().x, end.y});
    const Rect visible = ViewQuery::visibleRect(*scrollView);
    if (visible.isEmpty()) return;
    const double travel = 2 * overshoot + ui::PanGestureRecognizer::hysteresis;
    const Point from{visible.midX(), visible.maxY() - 10};
    drag(from, {from.x, from.y - travel}, 12);
}

void Driver::dragPastStart(const std::shared_ptr<ui::ScrollView>& scrollView, double overshoot) {
    if (!scrollView) return;
    if (auto r = root()) r->layoutIfNeeded();
    const Point start = scrollView->minContentOffset();
    if (scrollView->contentOffset().y > start.y)
        scrollView->setContentOffset({scrollView->contentOffset().x, start.y});
    const Rect visible = ViewQuery::visibleRect(*scrollView);
    if (visible.isEmpty()) return;
    const double travel = 2 * overshoot + ui::PanGestureRecognizer::hysteresis;
    const Point from{visible.midX(), visible.minY() + 10};
    drag(from, {from.x, from.y + travel}, 12);
}

// --- Keyboard -------------------------------------------------------------------------------------------------

std::size_t Driver::type(const std::string& text) {
    const std::size_t taken = ui::Keyboard::shared().type(text);
    runPending();
    return taken;
}

std::size_t Driver::typeInto(const std::shared_ptr<View>& view, const std::string& text) {
    tap(view);
    return type(text);
}

bool Driver::clearText() {
    auto& keyboard = ui::Keyboard::shared();
    ui::TextInput* input = keyboard.input();
    if (!input) return false;
    const auto text = inputText(keyboard.target());
    const std::size_t length = text ? Text::utf16Length(*text) : 0;
    if (length == 0) return true;
    input->setSelectedRange({0, length});
    const bool done = keyboard.deleteBackward();
    runPending();
    return done;
}

bool Driver::deleteBackward(int times) {
    bool any = false;
    for (int i = 0; i < times; ++i) any = ui::Keyboard::shared().deleteBackward() || any;
    runPending();
    return any;
}

bool Driver::paste(const std::string& text) {
    const bool done = ui::Keyboard::shared().paste(text);
    runPending();
    return done;
}

bool Driver::pressReturn() {
    const bool done = ui::Keyboard::shared().pressReturn();
    runPending();
    return done;
}

bool Driver::dismissKeyboard() {
    const bool done = ui::Keyboard::shared().dismiss();
    runPending();
    return done;
}

bool Driver::isKeyboardVisible() const { return ui::Keyboard::shared().isVisible(); }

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
    auto hit = tap(button);
    return hit && related(hit.get(), button.get());
}

// --- Time and network -----------------------------------------------------------------------------------------

void Driver::advance(double seconds) { RunLoop::main().advance(seconds); }

void Driver::runPending() {
    for (int i = 0; i < 1000 && RunLoop::main().runPending(); ++i) {
    }
}

bool Driver::waitForNetwork(const std::function<bool()>& pred, double realTimeout) {
    return RunLoop::main().runUntil(pred, realTimeout);
}

bool Driver::waitForNetwork(double realTimeout) {
    auto& loop = RunLoop::main();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realTimeout);
    auto idle = [&loop] { return net::TransferWorker::shared().activeCount() == 0 && loop.pendingTaskCount() == 0; };
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !loop.runUntil(idle, left)) return false;
        // A transfer leaves the worker's count just before its result is posted: give it a moment to arrive.
        loop.runUntil([] { return false; }, 0.02);
        if (idle()) return true;
    }
}

// --- Records --------------------------------------------------------------------------------------------------

std::vector<std::string> Driver::openedURLs() const { return Application::shared().openedURLs(); }

std::optional<std::string> Driver::tipText() const { return tipProvider_ ? tipProvider_() : std::nullopt; }

nlohmann::json Driver::dump() const {
    nlohmann::json out;
    out["screen"] = topScreenClass();
    nlohmann::json views = nlohmann::json::array();
    if (auto r = root()) {
        r->layoutIfNeeded();
        for (auto& v : ViewQuery::visibleViews(*r)) {
            const Rect f = ViewQuery::windowFrame(*v);
            nlohmann::json entry;
            entry["class"] = v->className();
            entry["frame"] = {f.x(), f.y(), f.width(), f.height()};
            if (auto t = v->displayedText()) entry["text"] = *t;
            if (!v->accessibilityIdentifier().empty()) entry["id"] = v->accessibilityIdentifier();
            entry["hidden"] = v->isHidden();
            int depth = 0;
            for (auto p = v->superview(); p; p = p->superview()) ++depth;
            entry["depth"] = depth;
            views.push_back(std::move(entry));
        }
    }
    out["views"] = std::move(views);
    nlohmann::json alertList = nlohmann::json::array();
    for (auto& alert : alerts()) {
        nlohmann::json entry;
        entry["title"] = alert->title() ? nlohmann::json(*alert->title()) : nlohmann::json();
        entry["message"] = alert->message() ? nlohmann::json(*alert->message()) : nlohmann::json();
        nlohmann::json buttons = nlohmann::json::array();
        for (long i = 0; i < alert->numberOfButtons(); ++i) buttons.push_back(alert->buttonTitleAtIndex(i).value_or(""));
        entry["buttons"] = std::move(buttons);
        entry["onScreen"] = alert->isVisible();
        alertList.push_back(std::move(entry));
    }
    out["alerts"] = std::move(alertList);
    if (auto tip = tipText()) out["tip"] = *tip;
    else out["tip"] = nullptr;
    out["openedURLs"] = openedURLs();
    return out;
}

std::string Driver::dumpJSON(int indent) const { return dump().dump(indent); }

std::string Driver::snapshotDirectory() {
    if (const char* dir = std::getenv("MERCHANT_SNAPSHOT_DIR"); dir && *dir) return dir;
    return MERCHANT_SNAPSHOT_DEFAULT_DIR;
}

std::string Driver::snapshot(const std::string& name) const {
    auto window = keyWindow();
    if (!window || name.empty()) return {};
    std::string file = name;
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    const std::string path = (std::filesystem::path(snapshotDirectory()) / file).string();
    render::Renderer renderer;
    const auto surface = renderer.render(*window, ui::Screen::main().scale());
    return surface.writePNG(path) ? path : std::string();
}

}  // namespace platform::testing
