#pragma once
// A modal view (an alert, a sheet) that answers Escape and Enter while it is on screen; the keyboard finds it
// among the views. Its own header, so the views that answer keys need not know the keyboard.

namespace platform::ui {

// While one is shown the keys go to it and no further: the views beneath take none.
class ModalKeyAnswering {
public:
    virtual ~ModalKeyAnswering() = default;
    // Escape: the cancel choice. True when the key was taken.
    virtual bool escapeKeyPressed() = 0;
    // Enter: the preferred choice. True when the key was taken.
    virtual bool enterKeyPressed() = 0;
};

}  // namespace platform::ui
