#include "platform/testing/ScreenRecorder.h"

#include "platform/foundation/Application.h"
#include "platform/render/Renderer.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/Window.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#ifndef MERCHANT_SNAPSHOT_DEFAULT_DIR
#define MERCHANT_SNAPSHOT_DEFAULT_DIR "snapshots"
#endif

namespace platform::testing {

using ui::Rect;

nlohmann::json ScreenRecorder::dump(const std::string& screen, const std::optional<std::string>& tip) {
    nlohmann::json out;
    out["screen"] = screen;
    nlohmann::json views = nlohmann::json::array();
    if (std::shared_ptr<ui::View> r = ui::Window::keyWindow()) {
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
    for (auto& alert : ui::AlertView::visibleAlerts()) {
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
    if (tip) out["tip"] = *tip;
    else out["tip"] = nullptr;
    out["openedURLs"] = Application::shared().openedURLs();
    return out;
}

std::string ScreenRecorder::snapshotDirectory() {
    if (const char* dir = std::getenv("MERCHANT_SNAPSHOT_DIR"); dir && *dir) return dir;
    return MERCHANT_SNAPSHOT_DEFAULT_DIR;
}

render::RenderSurface ScreenRecorder::render() {
    auto window = ui::Window::keyWindow();
    if (!window) return {};
    render::Renderer renderer;
    return renderer.render(*window, ui::Screen::main().scale());
}

std::string ScreenRecorder::snapshot(const std::string& name) {
    if (!ui::Window::keyWindow() || name.empty()) return {};
    std::string file = name;
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    const std::string path = (std::filesystem::path(snapshotDirectory()) / file).string();
    return render().writePNG(path) ? path : std::string();
}

}  // namespace platform::testing
