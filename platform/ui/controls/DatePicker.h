#pragma once
// A date chooser with one wheel per component (year, month, day in date mode; hours and minutes too in date
// and time mode). The date stays within the minimum and maximum dates. A vertical drag on a wheel moves that
// component by one step per row height (36 points) and sends value-changed. Components are read in the
// device's time zone (DateFormatter's default).

#include "platform/foundation/Value.h"
#include "platform/ui/controls/Control.h"

#include <optional>
#include <vector>

namespace platform::ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
    PLATFORM_CLASS(DatePicker, Control)
public:
    static constexpr double kRowHeight = 36;

    DatePicker();
    explicit DatePicker(const Rect& frame);

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode) {
        mode_ = mode;
        setNeedsDisplay();
    }
    // Starts as "now" on the run loop's clock.
    Value::Date date() const { return date_; }
    void setDate(Value::Date date, bool animated = false);
    const std::optional<Value::Date>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<Value::Date> date);
    const std::optional<Value::Date>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<Value::Date> date);

    // The wheels shown in this mode, left to right.
    enum class Component { Year, Month, Day, Hour, Minute };
    std::vector<Component> components() const;
    // Moves one wheel by `steps` (as a drag does), keeps the date in range and sends value-changed when it
    // changed.
    void stepComponent(Component component, int steps);
    // The text a wheel shows for the current date ("2024年", "1月", "15日", "09", "30").
    std::string componentText(Component component) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    Size sizeThatFits(Size size) const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<std::string> displayedText() const override;

private:
    Value::Date clamp(Value::Date date) const;
    std::string textFor(Component component, Value::Date date) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Value::Date date_;
    std::optional<Value::Date> minimum_;
    std::optional<Value::Date> maximum_;
    std::optional<std::size_t> dragColumn_;
    Point dragStart_;
};

}  // namespace platform::ui
