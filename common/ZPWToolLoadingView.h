#pragma once
// The overlay that shows the app's tips (a short text in a dark rounded box that closes itself) and its loading
// mode (a spinner in a light box over a dimmed host, with an optional close button). The app keeps one instance
// and moves it between hosts. While shown it covers its whole host and takes every touch on it.

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controls/RingSpinner.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZPWToolLoadingView : public platform::ui::View {
    PLATFORM_CLASS(ZPWToolLoadingView, View)
public:
    ZPWToolLoadingView();
    ~ZPWToolLoadingView() override;

    // Gives the title label `title`, wrapped within the tip width and shrunk to the text (none: unchanged).
    void showTitleLabel(const std::optional<std::string>& title);
    // Lays out the loading mode's box, spinner, title and close button.
    void showLoading(const std::optional<std::string>& title);
    // Runs the close callback once (then forgets it) and animates the overlay out of its host.
    void close();
    // Shows `text` in `inView` for `interval` seconds. A tip shown while another is up replaces it and gets
    // its own full interval.
    void showToolTip(const std::optional<std::string>& text, double interval,
                     const std::shared_ptr<platform::ui::View>& inView);
    // The loading mode in `inView`: stays until closed; a close button shows when `close` is given.
    void showLoading(const std::optional<std::string>& title, std::function<void()> close,
                     const std::shared_ptr<platform::ui::View>& inView);
    // true: the tip look (dark box, light text); false: the loading look (light box, dark text).
    void changeShowStyle(bool isTip);
    // Whether the overlay already is a direct subview of `host`; when not, moves it there, covering it.
    bool isHaveQBXToolLoadingView(const std::shared_ptr<platform::ui::View>& host);
    void startViewAnimating();
    void startLoadingAnimating();
    void stopLoadingAnimating();
    void registerForNotifications();
    void unregisterFromNotifications();
    void statusBarOrientationDidChange(const platform::Notification& notification);
    void setTransformForCurrentOrientation();

    // The pending close of the tip shown now.
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }
    void setTimer(std::shared_ptr<platform::Timer> timer) { timer_ = std::move(timer); }
    const std::function<void()>& closeBlock() const { return closeBlock_; }
    void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }

    // The parts, for the facade and for tests.
    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& cirBgView() const { return cirBgView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ui::RingSpinner>& loading() const { return loading_; }

    // Seconds the entrance and closing animations take.
    static constexpr double kAnimationDuration = 0.3;

private:
    // Stops any pending close (timer and closing animation) before the overlay shows something new.
    // Returns whether the overlay was closing.
    bool cancelPendingClose();
    void cancelTimer();

    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> cirBgView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::RingSpinner> loading_;
    std::shared_ptr<platform::Timer> timer_;
    std::function<void()> closeBlock_;
    platform::ObserverToken orientationObserver_;
    // Bumped by every show; a closing animation finishes only when no show came after it began.
    std::uint64_t showGeneration_ = 0;
    bool closing_ = false;
};
