#pragma once
// A modal pop-up laid over the window of a view, in one of two modes: the gift kinds "礼品券" and "优惠券" (reported
// as the text "1" or "2") or a date chooser titled "请选择起始时间" or, for gift type 2, "请选择结束时间". It leaves
// only through one of its buttons, which remove it and clear both callbacks, so each callback runs at most once.
//
// The class-level calls choose the mode by the callback they are given: showPopInView shows the gift kinds and
// showDatePopInView the date chooser (the gift type then only picks the title), so what the merchant chooses always
// reaches the caller.
// Nothing in the app shows this pop-up; it is kept as the app was designed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/views/View.h"

class ZPWGiftPopView : public platform::ui::View {
    PLATFORM_CLASS(ZPWGiftPopView, platform::ui::View)

public:
    using DataBlock = std::function<void(const std::string&)>;
    using DateBlock = std::function<void(const platform::Value::Date&)>;
    static constexpr const char* kStartTitle = "请选择起始时间";
    static constexpr const char* kEndTitle = "请选择结束时间";

    using View::View;

    static void showPopInView(const std::shared_ptr<platform::ui::View>& view, std::int64_t giftType,
                              DataBlock dataBlock);
    static void showDatePopInView(const std::shared_ptr<platform::ui::View>& view, std::int64_t giftType,
                                  DateBlock dateBlock);
    // A new pop-up over the window of `view`: the date chooser for a non-zero gift type, else the gift kinds.
    static std::shared_ptr<ZPWGiftPopView> initPopView(const std::shared_ptr<platform::ui::View>& view,
                                                       std::int64_t giftType);

    void createGiftTypeButton();
    void createDatePickView(std::int64_t giftType);
    std::shared_ptr<platform::ui::Button> createBaceButton(const std::string& title);
    // A gift button: reports its tag as text.
    void giftButtonClick(platform::ui::Control& sender);
    void removeTheView(const std::string& text);
    void sureToobar();
    void cancelToobar();
    // "yyyy-MM-dd HH:mm:ss" in the device's zone and locale; none when the text does not read so.
    static std::optional<platform::Value::Date> dateFromString(const std::string& text);

    const DataBlock& dataBlock() const { return dataBlock_; }
    void setDataBlock(DataBlock block) { dataBlock_ = std::move(block); }
    const DateBlock& dateBlock() const { return dateBlock_; }
    void setDateBlock(DateBlock block) { dateBlock_ = std::move(block); }
    const std::shared_ptr<platform::ui::DatePicker>& datePicker() const { return datePicker_; }

private:
    static std::shared_ptr<ZPWGiftPopView> build(const std::shared_ptr<platform::ui::View>& view, bool dateMode,
                                                 std::int64_t giftType);
    std::shared_ptr<platform::ui::View> makePanel(double height);

    DataBlock dataBlock_;
    DateBlock dateBlock_;
    std::shared_ptr<platform::ui::DatePicker> datePicker_;
};
