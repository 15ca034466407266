/*
 * Turns a server answer's "message", or an error carried on a view model's error signal, into the
 * tip a screen shows, and shows it through ZPWLoading. Every path ends in tipText, which falls
 * back to kBusyTip unless the text has something visible. refusal stores that already checked text
 * as the error's description, so failureText gives it back unchanged. Any other failure, or none,
 * gives kBusyTip. The showRequestFailed pair hides the view's loading overlay before showing the
 * tip.
 */
#include "common/ServerMessage.h"

#include "common/ZPWLoading.h"
#include "platform/foundation/Text.h"

namespace {

bool hasVisibleText(const std::string& text) {
    // Cheap for the common case: the first byte that is not ASCII white space and not a lead byte of a possible
    // Unicode space decides; only texts made of spaces are trimmed in full.
    for (const unsigned char c : text) {
        // Space and the bytes from '\t' to '\r' (tab, line feed, vertical tab, form feed, carriage
        // return) are skipped, so "  ok" returns true at 'o'.
        if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
        if (c < 0x80) return true;
        break;
    }
    // Reached for an empty text or one of only ASCII white space, both of which trim to empty and
    // give false. Also reached at the first byte of 0x80 or above, where the platform trim
    // decides.
    return !platform::Text::trimWhitespaceAndNewlines(text).empty();
}

}  // namespace

std::string ServerMessage::tipText(const platform::mapping::Text& message) {
    if (message && hasVisibleText(*message)) return *message;
    return kBusyTip;
}

std::string ServerMessage::tipText(const platform::Value& answer) {
    const platform::Value* message = answer.isDictionary() ? answer.find("message") : nullptr;
    const std::string* text = message ? message->text() : nullptr;
    if (text && hasVisibleText(*text)) return *text;
    return kBusyTip;
}

void ServerMessage::showTip(const platform::mapping::Text& message, const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::ZPWToolTipInWindow(tipText(message), inView);
}

void ServerMessage::showTip(const platform::Value& answer, const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::ZPWToolTipInWindow(tipText(answer), inView);
}

void ServerMessage::showBusyTip(const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::ZPWToolTipInWindow(std::string(kBusyTip), inView);
}

void ServerMessage::showRequestFailed(const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::hideHUDAnimated(true, inView);
    showBusyTip(inView);
}

platform::Error ServerMessage::refusal(const platform::mapping::Text& message) {
    return platform::Error(kRefusalDomain, 0, tipText(message));
}

std::string ServerMessage::failureText(const std::optional<platform::Error>& failure) {
    if (isRefusal(failure)) return tipText(platform::mapping::Text(failure->localizedDescription));
    return kBusyTip;
}

void ServerMessage::showFailure(const std::optional<platform::Error>& failure,
                                const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::ZPWToolTipInWindow(failureText(failure), inView);
}

bool ServerMessage::isRefusal(const std::optional<platform::Error>& failure) {
    return failure && failure->domain == kRefusalDomain;
}

void ServerMessage::showRequestFailed(const std::optional<platform::Error>& failure,
                                      const std::shared_ptr<platform::ui::View>& inView) {
    ZPWLoading::hideHUDAnimated(true, inView);
    showFailure(failure, inView);
}
