#pragma once
// A modal alert with a title, a message and buttons, shown through a handler block. Button indices: the
// cancel button (when given) is 0, the other buttons follow in order; without a cancel button the others
// start at 0. Alerts queue: one is on screen at a time, in the key window above everything (window level
// "alert"); the next shows when the one before is dismissed. Showing and dismissing alerts causes no
// appearance callbacks in the controllers beneath. On a desktop's keyboard, Escape is the cancel button (or the
// only button) and Enter the last button, as a tap on them.

#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ModalKeyAnswering.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class AlertView : public View, public ModalKeyAnswering {
    PLATFORM_CLASS(AlertView, View)
public:
    using Handler = std::function<void(AlertView& alert, long buttonIndex)>;

    AlertView(std::optional<std::string> title, std::optional<std::string> message,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles,
              Handler handler = {});

    // Makes an alert and shows it (queued behind the alerts already shown).
    static std::shared_ptr<AlertView> showWithTitle(std::optional<std::string> title,
                                                    std::optional<std::string> message,
                                                    std::optional<std::string> cancelButtonTitle,
                                                    std::vector<std::string> otherButtonTitles,
                                                    Handler handler = {});

    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    // -1 when there is no cancel button.
    long cancelButtonIndex() const { return cancelTitle_ ? 0 : -1; }
    long firstOtherButtonIndex() const { return otherTitles_.empty() ? -1 : (cancelTitle_ ? 1 : 0); }
    long numberOfButtons() const;
    // The title of the button at `index` (none for an index out of range).
    std::optional<std::string> buttonTitleAtIndex(long index) const;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Queues the alert (it shows at once when no other alert is up). Showing twice does nothing.
    void show();
    // On screen now (the front of the queue).
    bool isVisible() const;
    // As a tap on the button: runs the handler with the index, dismisses the alert and shows the next one.
    // An index out of range is ignored.
    void clickButtonAtIndex(long index);
    // Dismisses without a tap: the handler runs with `index` only when it names a button.
    void dismissWithClickedButtonIndex(long index, bool animated);

    // Every alert shown and not yet dismissed, the one on screen first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // The alert on screen, nullptr when none.
    static std::shared_ptr<AlertView> topAlert();
    // Removes every alert without running handlers (used between tests).
    static void dismissAll();

    // ModalKeyAnswering; false while the alert is not on screen or has no such button.
    bool escapeKeyPressed() override;
    bool enterKeyPressed() override;

    // The button views (in index order) while the alert is on screen.
    std::vector<std::shared_ptr<Button>> buttons() const { return buttonViews_; }

    void layoutSubviews() override;

private:
    void attachToWindow();
    void build();
    void finish(std::optional<long> index);

    std::optional<std::string> title_;
    std::optional<std::string> message_;
    std::optional<std::string> cancelTitle_;
    std::vector<std::string> otherTitles_;
    Handler handler_;
    bool dismissed_ = false;
    bool built_ = false;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
};

}  // namespace platform::ui
