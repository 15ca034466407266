#pragma once
// A heads-up overlay over a view: a dark rounded box in the middle with a spinner (or, in text mode, text only),
// an optional label and detail label. It covers its host's bounds and takes every touch on it while shown.
// Hidden overlays are removed from their host (when removeFromSuperViewOnHide, the default).

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class ProgressHUDMode { Indeterminate, Text };

class ProgressHUD : public View {
    PLATFORM_CLASS(ProgressHUD, View)
public:
    // How long the show and hide animations take.
    static constexpr double kAnimationDuration = 0.3;

    explicit ProgressHUD(const Rect& frame = Rect());

    // Makes an overlay over `view` and shows it.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& view, bool animated);
    // Hides the most recently added overlay of `view` that is not already hiding; false when there is none.
    static bool hideHUDForView(const std::shared_ptr<View>& view, bool animated);
    // The most recently added overlay of `view` that is not hiding, nullptr when none.
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const std::shared_ptr<View>& view);

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    const std::optional<std::string>& labelText() const { return labelText_; }
    void setLabelText(std::optional<std::string> text);
    const std::optional<std::string>& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(std::optional<std::string> text);
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
    void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

    void show(bool animated);
    // Animated: fades for kAnimationDuration, then is removed (the completion runs then).
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    // Shown and not hiding.
    bool isShowing() const { return showing_; }

    std::shared_ptr<Label> label();
    std::shared_ptr<Label> detailsLabel();
    std::shared_ptr<ActivityIndicatorView> indicator();

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::optional<std::string> displayedText() const override;
    // The overlay paints only through its background and subviews (box, spinner, labels).
    std::optional<Rect> drawingExtent(const Rect& bounds) const override;

private:
    void build();
    void finishHide();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    std::optional<std::string> labelText_;
    std::optional<std::string> detailsText_;
    bool dimBackground_ = false;
    bool removeOnHide_ = true;
    bool showing_ = false;
    bool built_ = false;
    std::uint64_t hideGeneration_ = 0;
    std::function<void()> completion_;
    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
};

}  // namespace platform::ui
