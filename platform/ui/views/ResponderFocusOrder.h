#pragma once
// The order a desktop's Tab key moves through a screen's fields: every view under a root that can become first
// responder and could be tapped now (shown, not transparent, taking touches, as are its superviews), in reading
// order of where they are on screen: top to bottom, then left to right.

#include <memory>
#include <vector>

namespace platform::ui {

class View;

std::vector<std::shared_ptr<View>> focusOrder(View& root);

}  // namespace platform::ui
