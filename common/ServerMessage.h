#pragma once
// What a screen shows for a server's refusal. Every screen that shows the "message" of an answer as a tip goes
// through here, so a refusal whose message is missing, not a text or blank never shows an empty dark box: it shows
// the busy tip instead, the same text as a transport failure.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/mapping/PropertyTypes.h"
#include "platform/ui/views/View.h"

class ServerMessage {
public:
    // The tip of a transport failure, and of a refusal that carries nothing to show.
    static constexpr const char* kBusyTip = "系统繁忙,稍后再试";

    // The message when it holds something visible (anything beyond white space and line breaks); else kBusyTip.
    static std::string tipText(const platform::mapping::Text& message);
    // The same for a decoded answer: its "message" when that is a text with something visible; else kBusyTip.
    static std::string tipText(const platform::Value& answer);

    // Shows tipText(...) as the usual 2-second tip in `inView`.
    static void showTip(const platform::mapping::Text& message, const std::shared_ptr<platform::ui::View>& inView);
    static void showTip(const platform::Value& answer, const std::shared_ptr<platform::ui::View>& inView);
    // Shows kBusyTip in `inView` (the transport failure).
    static void showBusyTip(const std::shared_ptr<platform::ui::View>& inView);
    // A request under way in `inView` failed: its loading overlay goes and the busy tip shows.
    static void showRequestFailed(const std::shared_ptr<platform::ui::View>& inView);

    // A refusal carried on a view model's error signal (which otherwise carries the transport error or none): its
    // description is the tip to show, tipText(message).
    static constexpr const char* kRefusalDomain = "ZPWServerRefusal";
    static platform::Error refusal(const platform::mapping::Text& message);
    // What a failure on an error signal shows: a refusal's own tip, else kBusyTip.
    static std::string failureText(const std::optional<platform::Error>& failure);
    static void showFailure(const std::optional<platform::Error>& failure,
                            const std::shared_ptr<platform::ui::View>& inView);
    // Whether a failure on an error signal is the server's refusal (not a transport failure or an unusable answer).
    static bool isRefusal(const std::optional<platform::Error>& failure);
    // A request under way in `inView` ended with `failure`: its loading overlay goes and failureText shows.
    static void showRequestFailed(const std::optional<platform::Error>& failure,
                                  const std::shared_ptr<platform::ui::View>& inView);
};
