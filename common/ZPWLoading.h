#pragma once
// The one entry point for waiting states and short messages on every screen: the activity overlay (a spinner
// with an optional title over a view, hidden when the answer arrives), the tip (a short text in a dark box that
// closes itself, 2 seconds unless told otherwise) and the loading mode of the shared tip view.

#include "common/ZPWToolLoadingView.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZPWLoading {
public:
    using ViewPtr = std::shared_ptr<platform::ui::View>;

    // How long a tip shows unless told otherwise.
    static constexpr double kTipInterval = 2.0;

    // The one instance (created on first use).
    static ZPWLoading& sharedManager();

    // The loading mode in the key window; `close` (may be empty) runs when its close button is tapped.
    static void ZPWLoadingInWindow(const std::optional<std::string>& title, std::function<void()> close);
    // A tip in the key window, for 2 s or for `displayInterVal` seconds.
    static void ZPWToolTipInWindow(const std::optional<std::string>& text);
    static void ZPWToolTipInWindow(const std::optional<std::string>& text, double displayInterVal);
    // Takes the shared view out of its host at once, without animation.
    static void ZPWHideInWindow();
    // The shared tip view.
    std::shared_ptr<ZPWToolLoadingView> getZPWToolLoadingView();
    // A tip in `inView`, for 2 s or for `displayInterVal` seconds.
    static void ZPWToolTipInWindow(const std::optional<std::string>& text, const ViewPtr& inView);
    static void ZPWToolTipInWindow(const std::optional<std::string>& text, double displayInterVal,
                                   const ViewPtr& inView);
    // A text-only overlay with a title and a detail text in the key window, hidden after `displayInterVal`.
    static void ZPWToolTipInWindowTitle(const std::optional<std::string>& title,
                                        const std::optional<std::string>& detailTitle, double displayInterVal);
    // An activity overlay over `inView` (title may be none: the spinner alone); the background stays undimmed.
    static void showActivityViewFromHUDTitle(const std::optional<std::string>& title, const ViewPtr& inView);
    // Hides the most recently added activity overlay of `forView`; nothing when it has none.
    static void hideHUDAnimated(bool animated, const ViewPtr& forView);
    // A 2-s tip in the keyboard's window when there is one, else in the application's last window.
    static void ZPWToolTipInKeyboardWindow(const std::optional<std::string>& text);

    ZPWLoading(const ZPWLoading&) = delete;
    ZPWLoading& operator=(const ZPWLoading&) = delete;

    // One per environment: use sharedManager().
    ZPWLoading() = default;

private:
    std::shared_ptr<ZPWToolLoadingView> loadingView_;
};
