#pragma once
// Looking at a view tree as a person sees it: which views are visible, where, in which drawing order,
// and which show a given text, identifier or class.

#include "platform/ui/geometry/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class View;
}

namespace platform::testing {

class ViewQuery {
public:
    // The root of `view`'s tree (a window when the view is on screen).
    static std::shared_ptr<ui::View> rootOf(const ui::View& view);
    // The part of `view` a person can see, in root (window) coordinates: the view's rectangle cut by the root's
    // bounds and by every ancestor that clips to its bounds. Empty when the view, or any ancestor, is hidden,
    // has alpha at or below 0.01, or lies outside.
    static ui::Rect visibleRect(const ui::View& view);
    static bool isVisible(const ui::View& view);
    // The view's rectangle in root coordinates.
    static ui::Rect windowFrame(const ui::View& view);

    // Every visible view of the tree under `root` (root included), back to front: the order they are drawn in
    // (subview order, then zPosition).
    static std::vector<std::shared_ptr<ui::View>> visibleViews(ui::View& root);

    // Visible views matching, back to front.
    static std::vector<std::shared_ptr<ui::View>> withText(ui::View& root, std::string_view text);
    static std::vector<std::shared_ptr<ui::View>> containingText(ui::View& root, std::string_view text);
    static std::vector<std::shared_ptr<ui::View>> withIdentifier(ui::View& root, std::string_view identifier);
    // Views whose class is `className` or derives from it.
    static std::vector<std::shared_ptr<ui::View>> ofClass(ui::View& root, std::string_view className);

    // The texts of the visible views, back to front (views showing the empty text left out).
    static std::vector<std::string> visibleTexts(ui::View& root);
};

}  // namespace platform::testing
