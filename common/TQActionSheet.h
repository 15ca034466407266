#pragma once
// A bottom sheet of full-width buttons over a dimmed screen: an optional grey title, an optional destructive
// button, any number of other buttons and an optional cancel button. The sheet is built (and moved into place)
// when it is created; showInView puts the dimmed overlay over the root screen of the key window. A tap on a
// button reports the button's number, then closes the sheet; a tap on the dimmed area closes it without a
// report; a tap on the white sheet itself does nothing.
//
// Button numbers (tags) count the buttons present in building order from 0: the destructive button, the other
// buttons in order, then the cancel button. On a desktop's keyboard, Escape is the cancel button (or the only
// button; else a tap on the dimmed area) and Enter the last button.
// Nothing in the app shows an action sheet; it is kept as the app was designed.

#include "platform/ui/controls/Button.h"
#include "platform/ui/textinput/Keyboard.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TQActionSheet : public platform::ui::View, public platform::ui::ModalKeyAnswering {
    PLATFORM_CLASS(TQActionSheet, View)
public:
    using Block = std::function<void(std::int64_t buttonIndex)>;
    using Titles = std::optional<std::vector<std::string>>;

    TQActionSheet(const std::optional<std::string>& title, const std::optional<std::string>& cancelButtonTitle,
                  const std::optional<std::string>& destructiveButtonTitle, const Titles& otherButtonTitles);
    static std::shared_ptr<TQActionSheet> initWithTitle(const std::optional<std::string>& title,
                                                        const std::optional<std::string>& cancelButtonTitle,
                                                        const std::optional<std::string>& destructiveButtonTitle,
                                                        const Titles& otherButtonTitles);

    // Replaces the callback and shows the overlay over the root screen of the key window. `view` is not used.
    void showInView(const std::shared_ptr<platform::ui::View>& view, Block block);
    // Builds the sheet and animates it into place at the bottom of the screen.
    void creatButtonsWithTitle(const std::optional<std::string>& title,
                               const std::optional<std::string>& cancelButtonTitle,
                               const std::optional<std::string>& destructionButtonTitle,
                               const Titles& otherButtonTitles);
    std::shared_ptr<platform::ui::Label> creatTitleLabelWith(const std::string& title);
    std::shared_ptr<platform::ui::Button> creatDestructiveButtonWith(const std::string& destructiveButtonTitle);
    std::shared_ptr<platform::ui::Button> creatOtherButtonWith(const std::string& otherButtonTitle,
                                                               std::int64_t withPostion);
    std::shared_ptr<platform::ui::Button> creatCancelButtonWith(const std::string& cancelButtonTitle);
    // Reports the button's tag to the callback, when set, then closes.
    void clickOnButtonWith(platform::ui::Button& button);
    // Slides the sheet down and fades the overlay out over 0.25 s, then takes the overlay off screen.
    void tappedCancel();
    // A tap on the sheet itself: nothing.
    void tappedBackGroundView();
    bool escapeKeyPressed() override;
    bool enterKeyPressed() override;

    bool isHadTitle() const { return isHadTitle_; }
    void setIsHadTitle(bool v) { isHadTitle_ = v; }
    bool isHadDestructionButton() const { return isHadDestructionButton_; }
    void setIsHadDestructionButton(bool v) { isHadDestructionButton_ = v; }
    bool isHadOtherButton() const { return isHadOtherButton_; }
    void setIsHadOtherButton(bool v) { isHadOtherButton_ = v; }
    bool isHadCancelButton() const { return isHadCancelButton_; }
    void setIsHadCancelButton(bool v) { isHadCancelButton_ = v; }
    const std::shared_ptr<platform::ui::View>& backGroundView() const { return backGroundView_; }
    void setBackGroundView(std::shared_ptr<platform::ui::View> view) { backGroundView_ = std::move(view); }
    const std::optional<std::string>& actionTitle() const { return actionTitle_; }
    void setActionTitle(std::optional<std::string> title) { actionTitle_ = std::move(title); }
    std::int64_t postionIndexNumber() const { return postionIndexNumber_; }
    void setPostionIndexNumber(std::int64_t n) { postionIndexNumber_ = n; }
    double PZActionSheetHeight() const { return PZActionSheetHeight_; }
    void setPZActionSheetHeight(double height) { PZActionSheetHeight_ = height; }
    const Block& block() const { return block_; }
    void setBlock(Block block) { block_ = std::move(block); }

    static constexpr double kAnimationDuration = 0.25;
    static constexpr double kButtonHeight = 40;

private:
    std::shared_ptr<platform::ui::Button> makeButton(const std::string& title, double y);
    // The sheet's buttons by number.
    std::vector<std::shared_ptr<platform::ui::Button>> buttonsInOrder() const;

    bool isHadTitle_ = false;
    bool isHadDestructionButton_ = false;
    bool isHadOtherButton_ = false;
    bool isHadCancelButton_ = false;
    std::shared_ptr<platform::ui::View> backGroundView_;
    std::optional<std::string> actionTitle_;
    std::int64_t postionIndexNumber_ = 0;
    double PZActionSheetHeight_ = 0;
    Block block_;
};
