/*
 * Shows and hides the list's loading overlay; shown_ makes a repeated show or hide do nothing
 * until the opposite call comes.
 */
#include "common/ListScreenControls.h"

#include <optional>

#include "common/ZPWLoading.h"

void ListOverlay::show(const std::shared_ptr<platform::ui::View>& inView) {
    if (shown_) return;
    shown_ = true;
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, inView);
}

void ListOverlay::hide(const std::shared_ptr<platform::ui::View>& inView) {
    if (!shown_) return;
    shown_ = false;
    ZPWLoading::hideHUDAnimated(true, inView);
}
