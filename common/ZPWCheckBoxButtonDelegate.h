#pragma once
// What a check box tells the object that watches it. Every call defaults to doing nothing.

class ZPWCheckBoxButton;

class ZPWCheckBoxButtonDelegate {
public:
    virtual ~ZPWCheckBoxButtonDelegate() = default;
    // The box changed to `checked` (by a tap or by setChecked).
    virtual void didSelectedCheckBox(ZPWCheckBoxButton& /*checkBox*/, bool /*checked*/) {}
};
