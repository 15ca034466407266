/*
 * Binds the shared SMS-code helpers to one form's own fields and button, returning early whenever
 * the parts a step needs are not built yet.
 */
#include "account/ZPWSmsCodeForm.h"

void ZPWSmsCodeForm::askForCode(const std::function<void(const platform::Value&)>& request) const {
    if (!phone || !codeButton) return;
    ZPWSmsCodeExchange::askForCode(*codeButton, phone->text(), request);
}

std::optional<ZPWSmsCodeExchange::FormTexts> ZPWSmsCodeForm::checked() const {
    if (!phone || !code || !password) return std::nullopt;
    return ZPWSmsCodeExchange::checkedForm(*phone, *code, *password);
}

bool ZPWSmsCodeForm::editFits(const platform::ui::TextField& field, platform::ui::TextRange range,
                              const std::string& replacement) const {
    // Only the range's length is passed on; its location does not affect whether the edit fits.
    return ZPWSmsCodeExchange::fieldEditFits(field, phone.get(), code.get(), range.length, replacement);
}

void ZPWSmsCodeForm::showCodeSent(const std::shared_ptr<ZPWOPhoneCodeModel>& answer,
                                  const std::shared_ptr<platform::ui::View>& inView) const {
    // A null answer shows nothing and leaves the count-down running.
    if (answer) ZPWSmsCodeExchange::showOutcome(codeButton.get(), true, answer->message, inView);
}

void ZPWSmsCodeForm::showSmsFailed(const platform::mapping::Text& message,
                                   const std::shared_ptr<platform::ui::View>& inView) const {
    ZPWSmsCodeExchange::showOutcome(codeButton.get(), false, message, inView);
}
