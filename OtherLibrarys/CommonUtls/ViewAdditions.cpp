/*
 * Removes or finds views in a view tree. Every removal goes through removeFromSuperview. Range
 * removal gathers its matches first and removes them afterwards. The tag searches differ in depth:
 * removeViewWithTag searches descendants, while subviewWithTag looks only at direct children.
 */
#include "OtherLibrarys/CommonUtls/ViewAdditions.h"

using platform::ui::View;
using platform::ui::ViewController;

void removeAllSubviews(View& view) {
    // Reads the list afresh on each pass because every removal changes it; the copied pointer
    // keeps the first view alive while it detaches itself.
    while (!view.subviews().empty()) {
        const auto first = view.subviews().front();
        first->removeFromSuperview();
    }
}

void removeViewWithTag(View& view, std::int64_t tag) {
    if (tag == 0) return;
    if (tag == view.tag()) {
        view.removeFromSuperview();
        return;
    }
    if (const auto found = view.viewWithTag(tag)) found->removeFromSuperview();
}

// Null entries are skipped, and each view leaves whatever superview it has, not necessarily
// `view`.
void removeSubViewArray(View& /*view*/, const std::vector<std::shared_ptr<View>>& views) {
    for (const auto& v : views) {
        if (v) v->removeFromSuperview();
    }
}

void removeViewWithTags(View& view, const std::vector<std::int64_t>& tags) {
    for (const auto tag : tags) removeViewWithTag(view, tag);
}

namespace {

template <class Predicate>
void removeDirectSubviewsWhere(View& view, Predicate matches) {
    // Matches are collected before any removal so that the subview list is not changed while it is
    // being walked.
    std::vector<std::shared_ptr<View>> found;
    for (const auto& subview : view.subviews()) {
        if (matches(subview->tag())) found.push_back(subview);
    }
    for (const auto& subview : found) subview->removeFromSuperview();
}

}  // namespace

void removeViewWithTagLessThan(View& view, std::int64_t n) {
    // Example: n = 5 removes tags 1 to 4; tags 0 and below stay.
    removeDirectSubviewsWhere(view, [n](std::int64_t tag) { return tag > 0 && tag < n; });
}

void removeViewWithTagGreaterThan(View& view, std::int64_t n) {
    removeDirectSubviewsWhere(view, [n](std::int64_t tag) { return tag > 0 && tag > n; });
}

std::shared_ptr<ViewController> selfViewController(const View& view) {
    // Starts from the superview, so the view's own next responder is never checked.
    for (auto v = view.superview(); v; v = v->superview()) {
        if (auto controller = std::dynamic_pointer_cast<ViewController>(v->nextResponder())) return controller;
    }
    return nullptr;
}

std::shared_ptr<View> subviewWithTag(const View& view, std::int64_t tag) {
    for (const auto& subview : view.subviews()) {
        if (subview->tag() == tag) return subview;
    }
    return nullptr;
}
