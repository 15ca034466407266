#pragma once
// View helpers of the group Loading: a host view shows the loading placeholder (ZPWLoadingView) in its middle.
// A host has at most one placeholder among its direct subviews; it is added on first use and reused until the
// remove state takes it out.

#include "common/ZPWLoadingView.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The first direct subview that is a loading view; when there is none, a new clear one is added on top.
std::shared_ptr<ZPWLoadingView> getLoadingStateView(platform::ui::View& view);
// The loading state: spinner over the picture.
void ZPWLoadingInSelf(platform::ui::View& view);
// `state` with `title`, no retry callback and no button title.
void ZPWLoadingDoneInSelf(platform::ui::View& view, std::int32_t state, const std::optional<std::string>& title);
// The retry state: `cycle` runs when its button (titled `buttonTitle`, "刷新" when none) is tapped.
void ZPWLoadingCycleInSelf(platform::ui::View& view, std::function<void()> cycle,
                           const std::optional<std::string>& title, const std::optional<std::string>& buttonTitle);
