/*
 * Answers visibility questions by walking the view tree. visibleRect cuts a view's window frame by
 * each clipping ancestor and then by the root's bounds, while visibleViews gathers every view
 * whose visible rect is non-empty, in draw order. The text, identifier and class searches all
 * filter that one collection, so they return only visible views, back to front, and they inherit
 * its pruning of hidden subtrees.
 */
#include "platform/testing/ViewQuery.h"

#include "platform/ui/views/View.h"

#include <algorithm>
#include <functional>

namespace platform::testing {

using ui::Rect;
using ui::View;

namespace {

// Checks the view alone; ancestors are covered by the callers' walks up or down the tree.
bool selfShown(const View& view) { return !view.isHidden() && view.alpha() > 0.01; }

// A hidden or transparent view cuts off its whole subtree. A view whose own visible rect is empty
// still has its subviews visited, since an ancestor that doesn't clip lets them show outside it.
// The stable sort keeps subview order among equal zPosition, and parents come before their
// children.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out) {
    if (!selfShown(*view)) return;
    if (!ViewQuery::visibleRect(*view).isEmpty()) out.push_back(view);
    std::vector<std::shared_ptr<View>> subviews = view->subviews();
    std::stable_sort(subviews.begin(), subviews.end(),
                     [](const auto& l, const auto& r) { return l->zPosition() < r->zPosition(); });
    for (const auto& sub : subviews) collect(sub, out);
}

std::vector<std::shared_ptr<View>> filtered(View& root, const std::function<bool(const View&)>& keep) {
    std::vector<std::shared_ptr<View>> out;
    for (auto& v : ViewQuery::visibleViews(root))
        if (keep(*v)) out.push_back(v);
    return out;
}

}  // namespace

// Converts the view's own shared pointer to View and drops const, then climbs superview links
// until one is null.
std::shared_ptr<View> ViewQuery::rootOf(const View& view) {
    std::shared_ptr<View> current = std::const_pointer_cast<View>(
        std::static_pointer_cast<const View>(view.shared_from_this()));
    while (auto parent = current->superview()) current = parent;
    return current;
}

// A nullptr target converts into the root's coordinate space.
Rect ViewQuery::windowFrame(const View& view) { return view.convertRectTo(view.bounds(), nullptr); }

// Each step checks the current view's own shown state before moving up, so any hidden ancestor
// empties the result. Clipping uses the ancestor's whole frame in window coordinates, and the walk
// stops as soon as the rect is empty.
Rect ViewQuery::visibleRect(const View& view) {
    Rect visible = windowFrame(view);
    const View* v = &view;
    std::shared_ptr<View> holder;
    for (;;) {
        if (!selfShown(*v)) return {};
        holder = v->superview();
        if (!holder) break;
        if (holder->clipsToBounds()) visible = visible.intersection(windowFrame(*holder));
        if (visible.isEmpty()) return {};
        v = holder.get();
    }
    // `v` is the root: it bounds what can be seen.
    return visible.intersection(Rect({0, 0}, v->bounds().size));
}

bool ViewQuery::isVisible(const View& view) { return !visibleRect(view).isEmpty(); }

std::vector<std::shared_ptr<View>> ViewQuery::visibleViews(View& root) {
    std::vector<std::shared_ptr<View>> out;
    collect(root.sharedFromThis(), out);
    return out;
}

// An exact match on displayedText; views with no displayed text never match.
std::vector<std::shared_ptr<View>> ViewQuery::withText(View& root, std::string_view text) {
    return filtered(root, [text](const View& v) {
        const auto shown = v.displayedText();
        return shown && *shown == text;
    });
}

// Substring match. An empty `text` matches every visible view that has a displayed text, even an
// empty one.
std::vector<std::shared_ptr<View>> ViewQuery::containingText(View& root, std::string_view text) {
    return filtered(root, [text](const View& v) {
        const auto shown = v.displayedText();
        return shown && shown->find(text) != std::string::npos;
    });
}

std::vector<std::shared_ptr<View>> ViewQuery::withIdentifier(View& root, std::string_view identifier) {
    return filtered(root, [identifier](const View& v) { return v.accessibilityIdentifier() == identifier; });
}

std::vector<std::shared_ptr<View>> ViewQuery::ofClass(View& root, std::string_view className) {
    return filtered(root, [className](const View& v) { return v.isKindOfClass(className); });
}

// Skips both views with no text and views showing the empty string.
std::vector<std::string> ViewQuery::visibleTexts(View& root) {
    std::vector<std::string> out;
    for (auto& v : visibleViews(root))
        if (auto shown = v->displayedText(); shown && !shown->empty()) out.push_back(*shown);
    return out;
}

}  // namespace platform::testing
