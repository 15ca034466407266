#pragma once
// The one road from the app to the business API. Each method returns a cold request signal: every subscription
// sends one request with its own HTTP client and ends with the decoded answer then completion, or with the transport
// error; disposing of the subscription cancels the request. Every answer is checked for the forced-logout code
// before it is delivered.
//
// Parameters are a dictionary of texts and numbers (or null for none). Pictures for the multipart uploads are
// Values: a reference to a platform::ui::Image (sent as JPEG at quality 0.8) or Data holding JPEG bytes already
// (sent as they are); anything else is skipped.

#include <cstddef>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/signals/Signal.h"

class Httphelper : public platform::Object {
    PLATFORM_CLASS(Httphelper, Object)
public:
    using RequestSignal = platform::signals::Signal<platform::Value>;

    static constexpr const char* kForcedLogoutNotification = "NOTIFICATION_LOGOUT";
    static constexpr long kForcedLogoutCode = 200101;
    // No business answer comes near this; a longer one ends as a transport error without being read to its end.
    static constexpr std::size_t kMaximumAnswerBytes = std::size_t{4} << 20;

    // GET, parameters in the query, "source" = "IOS", JSON answer, 10 s.
    static RequestSignal AFGET(const std::string& url, const platform::Value& params);
    // Form POST, "source" = "IOS", JSON answer, 10 s.
    static RequestSignal AFPOST(const std::string& url, const platform::Value& params);
    // GET with the parameters unchanged; the answer is the raw body (Value::Data) of a "text/html" or "text/plain"
    // answer, 10 s, no forced-logout check.
    static RequestSignal AAFGET(const std::string& url, const platform::Value& params);
    // As AFGET with the request header "token" from headerDic["token"], 60 s.
    static RequestSignal AFGET(const std::string& url, const platform::Value& params,
                               const platform::Value& headerDic);
    // As AFPOST with the request header "token" from headerDic["token"], 10 s.
    static RequestSignal AFPOST(const std::string& url, const platform::Value& params,
                                const platform::Value& headerDic);
    // Multipart POST, 30 s: the parameters as text parts, then for each entry of `image` (an array of dictionaries
    // {"image": picture, "imageName": field name}) one "image/jpeg" part named "yyyyMMddHHmmss-<index>.jpg".
    static RequestSignal AFPOSTIMAGEDICT(const std::string& url, const platform::Value& image,
                                         const platform::Value& params);
    // As AFPOSTIMAGEDICT for an array of pictures that all use the field name `imgaeName`.
    static RequestSignal AFPOSTIMAGE(const std::string& url, const platform::Value& image,
                                     const platform::Value& params, const std::string& imgaeName);

    // Posts "NOTIFICATION_LOGOUT" (no object) on the default centre when `answer` is a dictionary whose "code"
    // is 200101 as AnswerCode reads codes; anything else passes without effect.
    void mangeForceLogout(const platform::Value& answer);
};
