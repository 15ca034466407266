#pragma once
// The SMS-code form of registration and password reset: the phone, code and password fields and the count-down
// button, and the steps both screens take with them (asking for a code, checking the form, fitting edits to the
// typing limits, showing how an SMS step ended). Each screen builds and places the views itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/ZPWOPhoneCodeModel.h"
#include "account/ZPWSmsCodeExchange.h"
#include "common/ZPWCountDownButton.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/PropertyTypes.h"
#include "platform/ui/textinput/TextField.h"
#include "platform/ui/views/View.h"

struct ZPWSmsCodeForm {
    std::shared_ptr<ZPWCountDownButton> codeButton;
    std::shared_ptr<platform::ui::TextField> phone;
    std::shared_ptr<platform::ui::TextField> code;
    std::shared_ptr<platform::ui::TextField> password;

    // The count-down button's touch (ZPWSmsCodeExchange::askForCode); nothing before the phone field and the
    // button are built.
    void askForCode(const std::function<void(const platform::Value&)>& request) const;
    // The typed texts when every check passes; else the alert of the first that fails shows, and none. None too
    // before the fields are built.
    std::optional<ZPWSmsCodeExchange::FormTexts> checked() const;
    // Whether an edit of `field` fits its typing limit (ZPWSmsCodeExchange::fieldEditFits).
    bool editFits(const platform::ui::TextField& field, platform::ui::TextRange range,
                  const std::string& replacement) const;
    // A code sent: its message as a tip, the count-down running on; nothing when there is no answer.
    void showCodeSent(const std::shared_ptr<ZPWOPhoneCodeModel>& answer,
                      const std::shared_ptr<platform::ui::View>& inView) const;
    // No code sent: the message (or the busy tip) and the count-down stops.
    void showSmsFailed(const platform::mapping::Text& message, const std::shared_ptr<platform::ui::View>& inView) const;
};
