#pragma once
// View helpers of the group Additions: removing subviews (all, by tag, by tag range, a list) and finding a
// direct subview by tag or the view controller that owns a view's nearest ancestor screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/views/View.h"
#include "platform/ui/controllers/ViewController.h"

// Removes the first subview from its superview until none is left.
void removeAllSubviews(platform::ui::View& view);
// Tag 0 does nothing; otherwise the view the tag search finds (this view or a descendant) leaves its superview.
void removeViewWithTag(platform::ui::View& view, std::int64_t tag);
// Removes each view of the list from its superview.
void removeSubViewArray(platform::ui::View& view, const std::vector<std::shared_ptr<platform::ui::View>>& views);
// removeViewWithTag with each tag, in order.
void removeViewWithTags(platform::ui::View& view, const std::vector<std::int64_t>& tags);
// Removes the direct subviews whose tag is greater than 0 and less than n.
void removeViewWithTagLessThan(platform::ui::View& view, std::int64_t n);
// Removes the direct subviews whose tag is greater than 0 and greater than n.
void removeViewWithTagGreaterThan(platform::ui::View& view, std::int64_t n);
// Walking up from the superview, the controller of the first view whose next responder is a view controller;
// nullptr when the top is reached.
std::shared_ptr<platform::ui::ViewController> selfViewController(const platform::ui::View& view);
// The first direct subview with the tag; nullptr when there is none.
std::shared_ptr<platform::ui::View> subviewWithTag(const platform::ui::View& view, std::int64_t tag);
