#pragma once
// A placeholder shown in the middle of a view while its content loads (spinner over the state picture), after a
// load that ended with a message (picture and text), or after a failure (picture, text and a retry button).
// It sizes itself to what it shows and stays centred when its host resizes. Views reach it through the
// Loading group (common/ViewLoading.h).

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/controls/RingSpinner.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The states a loading view shows.
enum ZPWLoadingState : std::int32_t {
    ZPWLoadingStateLoading = 8534,  // spinner over the picture; no text, no button
    ZPWLoadingStateCycle = 8535,    // picture, optional text, retry button
    ZPWLoadingStateResult = 8536,   // picture and optional text
    ZPWLoadingStateRemove = 8537,   // the view leaves its host
    // Any other value: the text alone.
};

class ZPWLoadingView : public platform::ui::View {
    PLATFORM_CLASS(ZPWLoadingView, View)
public:
    ZPWLoadingView();
    ~ZPWLoadingView() override;

    // Shows `state`; `cycle` runs when the retry button is tapped. The retry button says `buttonTitle`, or
    // "刷新" when none is given.
    void showZPWLoadingStateView(std::int32_t state, std::function<void()> cycle,
                                 const std::optional<std::string>& title,
                                 const std::optional<std::string>& buttonTitle);
    // The retry button's action.
    void CycleLoading();
    void startAnimating();
    void stopAnimating();

    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }
    void setTimer(std::shared_ptr<platform::Timer> timer) { timer_ = std::move(timer); }
    const std::function<void()>& cycleBlock() const { return cycleBlock_; }
    void setCycleBlock(std::function<void()> block) { cycleBlock_ = std::move(block); }
    // The width that bounds the title (less 40); 0 until the first state is shown.
    double minWidth() const { return minWidth_; }
    void setMinWidth(double width) { minWidth_ = width; }

    // The parts, for tests.
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::ImageView>& logoImage() const { return logoImage_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    // nullptr until the first retry state.
    const std::shared_ptr<platform::ui::Button>& cycleButton() const { return cycleButton_; }
    const std::shared_ptr<platform::ui::RingSpinner>& loading() const { return loading_; }

    // The picture of the loading, retry and result states.
    static constexpr const char* kStateImageName = "connection_default";
    static constexpr const char* kDefaultButtonTitle = "刷新";
    static constexpr double kSpinnerSide = 70;
    static constexpr double kButtonMinWidth = 95;
    static constexpr double kButtonHeight = 37;

private:
    void makeCycleButton();

    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::ImageView> logoImage_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> cycleButton_;
    std::shared_ptr<platform::ui::RingSpinner> loading_;
    std::shared_ptr<platform::Timer> timer_;
    std::function<void()> cycleBlock_;
    double minWidth_ = 0;
};
