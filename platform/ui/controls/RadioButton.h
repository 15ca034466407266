#pragma once
// A radio button: one of the buttons that share a group name, of which at most one is checked. A tap on an
// unchecked button checks it, unchecks the others of its group and tells its delegate (the button and the group
// name); a tap on the checked button does nothing. Checking a button in code acts as a tap.
//
// The look: the image of the normal state while unchecked, of the selected state while checked, a 13 x 13 square
// 20 points from the left edge and centred vertically; the title from 43 points on. Groups hold their buttons
// weakly, so a released button leaves its group.

#include "platform/ui/controls/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class RadioButton;

// What a radio button tells the object that watches it. The call defaults to doing nothing.
class RadioButtonDelegate {
public:
    virtual ~RadioButtonDelegate() = default;
    // `radioButton` became the checked button of `groupId` (by a tap or by setChecked).
    virtual void didSelectedRadioButton(RadioButton& /*radioButton*/, const std::string& /*groupId*/) {}
};

class RadioButton : public Button {
    PLATFORM_CLASS(RadioButton, Button)

    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr double kImageLeft = 20;
    static constexpr double kImageSide = 13;
    static constexpr double kTitleLeft = 43;

    // A new unchecked button in the group `groupId`, telling `delegate` (held weakly).
    static std::shared_ptr<RadioButton> initWithDelegate(std::weak_ptr<RadioButtonDelegate> delegate,
                                                         std::string groupId);
    // Use initWithDelegate, which also puts the button in its group.
    RadioButton(Key, std::weak_ptr<RadioButtonDelegate> delegate, std::string groupId);

    const std::string& groupId() const { return groupId_; }
    bool checked() const { return checked_; }
    // True acts as a tap (nothing when already checked); false unchecks the button without telling anybody.
    void setChecked(bool checked);

    std::shared_ptr<RadioButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RadioButtonDelegate> delegate) { delegate_ = std::move(delegate); }

    // The living buttons of a group, in the order they were made; its checked one, nullptr when none.
    static std::vector<std::shared_ptr<RadioButton>> buttonsInGroup(const std::string& groupId);
    static std::shared_ptr<RadioButton> checkedButtonInGroup(const std::string& groupId);

    Rect imageRectForContentRect(const Rect& contentRect) const override;
    Rect titleRectForContentRect(const Rect& contentRect) const override;

private:
    void showChecked(bool checked);

    std::string groupId_;
    bool checked_ = false;
    std::weak_ptr<RadioButtonDelegate> delegate_;
};

}  // namespace platform::ui
