#pragma once

#include "server/RecordedRequest.h"
#include "server/ServerState.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace server {

// The business API: answers each route with the envelope {"code", "message", "resultCode"},
// reading and changing the server state. Not locked here: the owner serialises calls.
class BusinessApi {
public:
    static constexpr int kSuccess = 100000;
    static constexpr int kBadInput = 100001;
    static constexpr int kWrongPassword = 100002;
    static constexpr int kNoSuchAccount = 100003;
    static constexpr int kAlreadyRegistered = 100004;
    static constexpr int kNotFound = 100005;
    static constexpr int kNotSignedIn = 200100;
    static constexpr int kForcedLogout = 200101;

    explicit BusinessApi(const nlohmann::json& seed);

    // The route of a request: its path, and for "manager/index.php" also its "mod" and "act".
    static std::string routeOf(const std::string& path, const RecordedRequest::Parameters& query);

    // The answer to a request, with "{base}" and "{host}" in the answer's texts replaced by the
    // server's base URL and host; none for a route the API does not know.
    std::optional<nlohmann::json> answer(const RecordedRequest& request, const std::string& baseUrl,
                                         const std::string& host);

    // A new sign-in token of the account with that phone number; none when there is no such account.
    std::optional<std::string> signIn(const std::string& mobile);

    std::optional<std::string> smsCode(const std::string& mobile) const { return state_.smsCode(mobile); }

    void setVersionAnswer(const std::string& update, const std::string& updateLog, const std::string& path);

    static nlohmann::json envelope(int code, const std::string& message,
                                   nlohmann::json payload = std::string());

private:
    using Handler = nlohmann::json (BusinessApi::*)(const RecordedRequest&, std::size_t account);
    struct Route {
        bool signedIn = false;
        Handler handler = nullptr;
    };

    nlohmann::json appVersion(const RecordedRequest&, std::size_t);
    nlohmann::json login(const RecordedRequest&, std::size_t);
    nlohmann::json logout(const RecordedRequest&, std::size_t);
    nlohmann::json alterPassword(const RecordedRequest&, std::size_t);
    nlohmann::json feedback(const RecordedRequest&, std::size_t);
    nlohmann::json registerAccount(const RecordedRequest&, std::size_t);
    nlohmann::json signCode(const RecordedRequest&, std::size_t);
    nlohmann::json sendCode(const RecordedRequest&, std::size_t);
    nlohmann::json resetPassword(const RecordedRequest&, std::size_t);
    nlohmann::json merchantJoin(const RecordedRequest&, std::size_t);
    nlohmann::json boxDetail(const RecordedRequest&, std::size_t);
    nlohmann::json adList(const RecordedRequest&, std::size_t);
    nlohmann::json revokeAd(const RecordedRequest&, std::size_t);
    nlohmann::json statistics(const RecordedRequest&, std::size_t);
    nlohmann::json readers(const RecordedRequest&, std::size_t);
    nlohmann::json signups(const RecordedRequest&, std::size_t);
    nlohmann::json deleteSignup(const RecordedRequest&, std::size_t);
    nlohmann::json notices(const RecordedRequest&, std::size_t);
    nlohmann::json noticeDetail(const RecordedRequest&, std::size_t);
    nlohmann::json updateStore(const RecordedRequest&, std::size_t);
    nlohmann::json deleteAd(const RecordedRequest&, std::size_t);
    nlohmann::json adDetail(const RecordedRequest&, std::size_t);
    nlohmann::json applyCash(const RecordedRequest&, std::size_t);
    nlohmann::json useCoupon(const RecordedRequest&, std::size_t);

    ServerState state_;
    std::map<std::string, Route> routes_;
};

}  // namespace server
