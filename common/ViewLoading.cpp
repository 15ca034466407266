/*
 * Shows the loading placeholder's states in a host view. Each helper goes through
 * getLoadingStateView, which reuses the first direct ZPWLoadingView child, so repeated calls
 * change one placeholder's state instead of stacking new ones.
 */
#include "common/ViewLoading.h"

using namespace platform::ui;

std::shared_ptr<ZPWLoadingView> getLoadingStateView(View& view) {
    for (const auto& subview : view.subviews()) {
        if (auto loadingView = std::dynamic_pointer_cast<ZPWLoadingView>(subview)) return loadingView;
    }
    auto loadingView = std::make_shared<ZPWLoadingView>();
    loadingView->setBackgroundColor(std::nullopt);
    view.addSubview(loadingView);
    // A new placeholder is put in front of the host's other subviews; a reused one keeps its
    // place.
    view.bringSubviewToFront(loadingView);
    return loadingView;
}

void ZPWLoadingInSelf(View& view) {
    getLoadingStateView(view)->showZPWLoadingStateView(ZPWLoadingStateLoading, {}, std::nullopt, std::nullopt);
}

void ZPWLoadingDoneInSelf(View& view, std::int32_t state, const std::optional<std::string>& title) {
    getLoadingStateView(view)->showZPWLoadingStateView(state, {}, title, std::nullopt);
}

void ZPWLoadingCycleInSelf(View& view, std::function<void()> cycle, const std::optional<std::string>& title,
                           const std::optional<std::string>& buttonTitle) {
    getLoadingStateView(view)->showZPWLoadingStateView(ZPWLoadingStateCycle, std::move(cycle), title, buttonTitle);
}
