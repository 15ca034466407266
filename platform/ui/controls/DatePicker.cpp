/*
 * Holds one date and edits it one component at a time. It reads year, month, day, hour and minute
 * by formatting the date with a fixed pattern, and builds new dates by formatting the parts and
 * parsing them back. clamp keeps date_ inside the optional minimum and maximum, and every setter
 * and step passes through it. A touch picks a column when it begins; when it ends, the vertical
 * distance moved is rounded into steps for that column's component, which sends value-changed only
 * when the date actually moved.
 */
#include "platform/ui/controls/DatePicker.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/graphics/Painter.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

struct Parts {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

const char* kPattern = "yyyy-MM-dd HH:mm:ss";

// Returns nothing when the formatted text does not yield all six numbers.
std::optional<Parts> partsOf(Value::Date date) {
    const std::string text = DateFormatter(kPattern).stringFromDate(date);
    Parts p;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second) != 6)
        return std::nullopt;
    return p;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Leap years follow the Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    return month == 2 && leap ? 29 : days[(month - 1 + 12) % 12];
}

std::optional<Value::Date> dateOf(Parts p) {
    // The day is pinned to the month's length first, so stepping from 31 January by one month
    // gives 28 or 29 February instead of day 31 of February.
    p.day = std::clamp(p.day, 1, daysInMonth(p.year, p.month));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    // A parse failure yields nullopt, which stepComponent treats as no change.
    return DateFormatter(kPattern).dateFromString(text);
}

}  // namespace

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(const Rect& frame) : Control(frame), date_(Date::nowDate()) {
    setBackgroundColor(Color::white());
}

Value::Date DatePicker::clamp(Value::Date date) const {
    // A non-finite date keeps the current one. The minimum is applied before the maximum, so if
    // the two cross, the maximum wins.
    if (!std::isfinite(date.secondsSince1970)) date = date_;
    if (minimum_ && date.secondsSince1970 < minimum_->secondsSince1970) date = *minimum_;
    if (maximum_ && date.secondsSince1970 > maximum_->secondsSince1970) date = *maximum_;
    return date;
}

// The date is set without sending value-changed; the animated flag is ignored.
void DatePicker::setDate(Value::Date date, bool) {
    date_ = clamp(date);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<Value::Date> date) {
    minimum_ = date;
    // Narrowing the range pulls the current date inside it at once.
    date_ = clamp(date_);
}

void DatePicker::setMaximumDate(std::optional<Value::Date> date) {
    maximum_ = date;
    date_ = clamp(date_);
}

std::vector<DatePicker::Component> DatePicker::components() const {
    switch (mode_) {
    case DatePickerMode::Date:
        return {Component::Year, Component::Month, Component::Day};
    case DatePickerMode::Time:
    case DatePickerMode::CountDownTimer:
        return {Component::Hour, Component::Minute};
    case DatePickerMode::DateAndTime:
        break;
    }
    // DateAndTime falls through to the five-wheel list.
    return {Component::Year, Component::Month, Component::Day, Component::Hour, Component::Minute};
}

void DatePicker::stepComponent(Component component, int steps) {
    auto parts = partsOf(date_);
    // Zero steps, or a date whose parts cannot be read, change nothing.
    if (!parts || steps == 0) return;
    Parts p = *parts;
    std::optional<Value::Date> next;
    switch (component) {
    case Component::Year:
        p.year += steps;
        next = dateOf(p);
        break;
    case Component::Month: {
        // Months are counted from zero so the carry into the year works both ways. November (m =
        // 10) plus 3 gives m = 13: one year forward, month 2. January minus 1 gives m = -1:
        // floor(-1/12) = -1 year, month 12.
        const int m = p.month - 1 + steps;
        p.year += static_cast<int>(std::floor(m / 12.0));
        p.month = ((m % 12) + 12) % 12 + 1;
        next = dateOf(p);
        break;
    }
    case Component::Day:
        // Day, hour and minute move by a fixed number of seconds rather than through the parts, so
        // a day step is 86400 seconds.
        next = Value::Date{date_.secondsSince1970 + 86400.0 * steps};
        break;
    case Component::Hour:
        next = Value::Date{date_.secondsSince1970 + 3600.0 * steps};
        break;
    case Component::Minute:
        next = Value::Date{date_.secondsSince1970 + 60.0 * steps};
        break;
    }
    if (!next) return;
    const Value::Date before = date_;
    date_ = clamp(*next);
    // Compared with the date before the step, so a step swallowed by the range limits sends
    // nothing.
    if (!(date_ == before)) sendActionsForControlEvents(ControlEventValueChanged);
}

std::string DatePicker::textFor(Component component, Value::Date date) const {
    auto p = partsOf(date);
    if (!p) return {};
    char text[32];
    switch (component) {
    case Component::Year:
        std::snprintf(text, sizeof text, "%d年", p->year);
        break;
    case Component::Month:
        std::snprintf(text, sizeof text, "%d月", p->month);
        break;
    case Component::Day:
        std::snprintf(text, sizeof text, "%d日", p->day);
        break;
    case Component::Hour:
        std::snprintf(text, sizeof text, "%02d", p->hour);
        break;
    case Component::Minute:
        std::snprintf(text, sizeof text, "%02d", p->minute);
        break;
    }
    return text;
}

std::string DatePicker::componentText(Component component) const { return textFor(component, date_); }

// The wheels' texts joined by single spaces, in components() order.
std::optional<std::string> DatePicker::displayedText() const {
    std::string out;
    for (auto c : components()) {
        if (!out.empty()) out += " ";
        out += componentText(c);
    }
    return out;
}

// A positive proposed width is kept, otherwise 320 is used; the height is always 216.
Size DatePicker::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : 320, 216}; }

void DatePicker::touchesBegan(const TouchSet& touches, const Event&) {
    // Cleared first, so a touch on a disabled picker leaves no column for touchesEnded to act on.
    dragColumn_.reset();
    if (touches.empty() || !isEnabled()) return;
    dragStart_ = touches.front()->locationInView(this);
    const auto count = components().size();
    const double width = bounds().width() / static_cast<double>(std::max<std::size_t>(count, 1));
    if (width > 0)
        dragColumn_ = std::min(count - 1, static_cast<std::size_t>(std::max(0.0, dragStart_.x) / width));
}

void DatePicker::touchesMoved(const TouchSet&, const Event&) {}

void DatePicker::touchesEnded(const TouchSet& touches, const Event&) {
    if (!dragColumn_ || touches.empty()) return;
    const double dy = touches.front()->locationInView(this).y - dragStart_.y;
    // Dragging up moves forward: dy = -80 gives lround(2.22) = 2 steps, and dy = 20 gives
    // lround(-0.56) = -1.
    const int steps = static_cast<int>(std::lround(-dy / kRowHeight));
    const auto column = *dragColumn_;
    dragColumn_.reset();
    stepComponent(components()[column], steps);
}

void DatePicker::touchesCancelled(const TouchSet&, const Event&) { dragColumn_.reset(); }

void DatePicker::draw(Painter& painter, const Rect& bounds) const {
    const auto comps = components();
    if (comps.empty()) return;
    const double width = bounds.width() / static_cast<double>(comps.size());
    const double mid = bounds.height() / 2;
    // Two hairlines bracket the middle row of height kRowHeight, where each wheel's text is
    // centred.
    painter.fillRect(Rect(0, mid - kRowHeight / 2, bounds.width(), 0.5), Color::lightGray());
    painter.fillRect(Rect(0, mid + kRowHeight / 2, bounds.width(), 0.5), Color::lightGray());
    const Font font = Font::systemFont(20);
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto layout = TextLayout::create(componentText(comps[i]), font, width, 1, TextAlignment::Center);
        // Each text is centred in its column and vertically around the middle, and drawn gray when
        // the picker is disabled.
        painter.drawText(layout, Point{width * static_cast<double>(i), mid - layout.size().height / 2},
                         isEnabled() ? Color::black() : Color::gray());
    }
}

}  // namespace platform::ui
