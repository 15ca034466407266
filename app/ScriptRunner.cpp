#include "app/ScriptRunner.h"

#include "common/ZPWLoading.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

using platform::testing::Driver;
using platform::ui::Point;

namespace {

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Splits "word rest" at the first blank.
std::pair<std::string, std::string> splitWord(const std::string& text) {
    const auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return {text, {}};
    return {text.substr(0, space), trim(std::string_view(text).substr(space + 1))};
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "X,Y" in points.
std::optional<Point> parsePoint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parseNumber(trim(text.substr(0, comma)));
    const auto y = parseNumber(trim(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

// "kind:value" -> {kind, value}; an empty kind when there is no colon.
std::pair<std::string, std::string> splitSelector(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return {{}, text};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

std::optional<Driver::Direction> parseDirection(const std::string& word) {
    if (word == "left") return Driver::Direction::Left;
    if (word == "right") return Driver::Direction::Right;
    if (word == "up") return Driver::Direction::Up;
    if (word == "down") return Driver::Direction::Down;
    return std::nullopt;
}

// What a person would call `view` in a script: "a Button with the id "cover" showing "提交"".
std::string describeView(const platform::ui::View& view) {
    std::string text = "a " + view.className();
    if (!view.accessibilityIdentifier().empty()) text += " with the id \"" + view.accessibilityIdentifier() + "\"";
    if (const auto shown = view.displayedText(); shown && !shown->empty()) text += " showing \"" + *shown + "\"";
    return text;
}

std::string describePoint(Point point) {
    std::ostringstream text;
    text << point.x << "," << point.y;
    return text.str();
}

bool writeText(const std::string& path, const std::string& text) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

std::string ScriptRunner::Result::describe() const {
    if (passed) return {};
    return "line " + std::to_string(line) + ": `" + command + "`: " + message;
}

ScriptRunner::ScriptRunner(Driver& driver, std::ostream& out) : driver_(driver), out_(out) {
    driver_.setTipTextProvider(&ScriptRunner::currentTipText);
}

ScriptRunner::Result ScriptRunner::run(std::istream& script) {
    Result result;
    std::string line;
    std::size_t number = 0;
    while (std::getline(script, line)) {
        ++number;
        const std::string command = trim(line);
        if (command.empty() || command.front() == '#') continue;
        if (auto failure = runCommand(command)) {
            result.passed = false;
            result.line = number;
            result.command = command;
            result.message = *failure;
            return result;
        }
    }
    return result;
}

std::optional<std::string> ScriptRunner::runCommand(const std::string& command) {
    const std::string line = trim(command);
    const auto [verb, argument] = splitWord(line);
    // What a person sees is laid out: layout runs before every frame and every touch.
    if (auto window = driver_.keyWindow()) window->layoutIfNeeded();
    if (verb == "tap") return tap(argument);
    if (verb == "swipe") return swipe(argument);
    if (verb == "type") {
        // The text is everything after "type ", blanks inside included.
        return type(line.size() > 5 ? line.substr(5) : std::string());
    }
    if (verb == "clear") return clear();
    if (verb == "alert") return alert(argument);
    if (verb == "wait") {
        const auto seconds = parseNumber(argument);
        if (!seconds || *seconds < 0) return "wait needs a number of seconds";
        wait(*seconds);
        return std::nullopt;
    }
    if (verb == "expect") return expect(argument);
    if (verb == "shot") return shot(argument);
    if (verb == "dump") return dump(argument);
    return "unknown command \"" + verb + "\"";
}

void ScriptRunner::wait(double seconds) {
    auto& loop = platform::RunLoop::main();
    if (loop.isVirtual()) {
        // Transfers take real time: let those under way end before the virtual clock moves on.
        driver_.waitForNetwork(10);
        driver_.advance(seconds);
        return;
    }
    loop.runUntil([] { return false; }, seconds);
}

std::optional<std::string> ScriptRunner::currentTipText() {
    auto tipView = ZPWLoading::sharedManager().getZPWToolLoadingView();
    if (!tipView || !tipView->superview() || !Driver::isVisible(*tipView)) return std::nullopt;
    const auto& label = tipView->titleLabel();
    if (!label || !Driver::isVisible(*label)) return std::nullopt;
    auto text = label->displayedText();
    if (!text || text->empty()) return std::nullopt;
    return text;
}

std::optional<std::string> ScriptRunner::tap(const std::string& argument) {
    const auto [kind, value] = splitSelector(argument);
    if (kind == "id") {
        if (!driver_.findById(value)) return "nothing visible has the id \"" + value + "\"";
        if (!driver_.tapId(value)) return "the view with the id \"" + value + "\" took no touch";
        return std::nullopt;
    }
    if (kind == "text") {
        if (driver_.findAllByText(value).empty()) return "nothing visible shows \"" + value + "\"";
        if (!driver_.tapText(value)) return "no view showing \"" + value + "\" takes a touch: " + coverOf(value);
        return std::nullopt;
    }
    if (kind == "at") {
        const auto point = parsePoint(value);
        if (!point) return "tap at needs X,Y";
        driver_.tap(*point);
        return std::nullopt;
    }
    return "tap needs id:, text: or at:";
}

std::string ScriptRunner::coverOf(const std::string& text) const {
    const auto window = driver_.keyWindow();
    const auto matches = driver_.findAllByText(text);
    if (!window || matches.empty()) return "nothing shows it";
    // The frontmost match, where a tap on it lands: its visible part's centre.
    const Point centre = platform::testing::ViewQuery::visibleRect(*matches.back()).center();
    const auto hit = window->hitTest(window->convertPointFrom(centre, nullptr));
    if (!hit) return "nothing takes a touch at " + describePoint(centre);
    return describeView(*hit) + " covers it at " + describePoint(centre);
}

std::optional<std::string> ScriptRunner::swipe(const std::string& argument) {
    const auto [word, rest] = splitWord(argument);
    const auto direction = parseDirection(word);
    if (!direction) return "swipe needs left, right, up or down";
    // Across the middle: 60 % of the window's width (or height), more than half a page of a full-screen pager.
    auto window = driver_.keyWindow();
    if (!window) return "there is no window";
    const bool horizontal = *direction == Driver::Direction::Left || *direction == Driver::Direction::Right;
    const double distance = 0.6 * (horizontal ? window->bounds().width() : window->bounds().height());
    if (rest.empty()) {
        driver_.swipe(*direction, distance);
        return std::nullopt;
    }
    const auto [kind, value] = splitSelector(rest);
    const auto point = kind == "at" ? parsePoint(value) : std::nullopt;
    if (!point) return "swipe takes at:X,Y after the direction";
    driver_.swipeFrom(*point, *direction, distance);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::type(const std::string& text) {
    if (!platform::ui::Keyboard::shared().input()) return "no text field is focused";
    driver_.type(text);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::clear() {
    if (!platform::ui::Keyboard::shared().input()) return "no text field is focused";
    if (!driver_.clearText()) return "the field refused the deletion";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::alert(const std::string& argument) {
    const auto index = parseNumber(argument);
    if (!index || *index < 0 || *index != std::floor(*index)) return "alert needs a button number";
    auto top = driver_.topAlert();
    if (!top) return "no alert is showing";
    if (static_cast<long>(*index) >= top->numberOfButtons())
        return "the alert has no button " + std::to_string(static_cast<long>(*index));
    if (!driver_.tapAlertButton(static_cast<int>(*index))) return "the alert's button took no touch";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::expect(const std::string& argument) {
    const auto [kind, value] = splitSelector(argument);
    if (kind == "text") {
        if (!driver_.isShowing(value)) return "nothing visible shows \"" + value + "\"";
        return std::nullopt;
    }
    if (kind == "id") {
        if (!driver_.findById(value)) return "nothing visible has the id \"" + value + "\"";
        return std::nullopt;
    }
    if (kind == "alert") {
        auto top = driver_.topAlert();
        if (!top) return "no alert is showing";
        if (top->title().value_or("") != value)
            return "the alert on screen is \"" + top->title().value_or("") + "\"";
        return std::nullopt;
    }
    if (kind == "tip") {
        const auto tip = driver_.tipText();
        if (!tip) return "no tip is showing";
        if (*tip != value) return "the tip on screen is \"" + *tip + "\"";
        return std::nullopt;
    }
    return "expect needs text:, id:, alert: or tip:";
}

std::optional<std::string> ScriptRunner::shot(const std::string& path) {
    if (path.empty()) return "shot needs a file name";
    auto window = driver_.keyWindow();
    if (!window) return "there is no window to draw";
    platform::render::Renderer renderer;
    const auto surface = renderer.render(*window, platform::ui::Screen::main().scale());
    if (!surface.writePNG(path)) return "cannot write \"" + path + "\"";
    out_ << path << std::endl;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::dump(const std::string& path) {
    if (path.empty()) return "dump needs a file name";
    if (!writeText(path, driver_.dumpJSON() + "\n")) return "cannot write \"" + path + "\"";
    out_ << path << std::endl;
    return std::nullopt;
}
