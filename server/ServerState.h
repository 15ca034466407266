#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace server {

// The business data behind the stand-in server: accounts with their sign-in tokens, each
// account's box, statistics, readers and sign-ups, the announcements and the version answer.
// Built from the seed; wrong or missing seed entries become empty values. Not locked here:
// the owner serialises access.
class ServerState {
public:
    struct Account {
        std::string mobile;
        std::string passwd;
        nlohmann::json profile = nlohmann::json::object();     // the sign-in answer's fields
        nlohmann::json box = nlohmann::json::object();
        nlohmann::json statistics = nlohmann::json::object();
        std::vector<nlohmann::json> readers;
        std::vector<nlohmann::json> signups;
        std::vector<nlohmann::json> ads;  // the ad-management list, apart from the published box
    };

    enum class TokenStatus { Missing, Unknown, Superseded, Valid };
    struct TokenCheck {
        TokenStatus status = TokenStatus::Missing;
        std::size_t account = 0;  // meaningful for Valid
    };

    explicit ServerState(const nlohmann::json& seed);

    std::optional<std::size_t> findAccount(const std::string& mobile) const;
    Account& account(std::size_t index) { return accounts_.at(index); }

    // A new token for the account; the account's earlier tokens become superseded.
    std::string signIn(std::size_t account);
    void signOut(const std::string& token);
    TokenCheck checkToken(const std::optional<std::string>& token) const;

    // Removes the account's sign-up with that id; false when there is none.
    bool removeSignup(std::size_t account, std::int64_t couponId);

    const std::vector<nlohmann::json>& notices() const { return notices_; }
    const nlohmann::json* findNotice(const std::string& id) const;

    nlohmann::json& version() { return version_; }

    std::string randomHex(std::size_t length);

    // A new account with that phone number and password (the phone number is also its login name); its index.
    std::size_t addAccount(const std::string& mobile, const std::string& passwd);

    // The SMS exchange: a sign handed out for a phone number, then a code sent to it for that sign. The code is
    // the seed's "smsCode" when it gives one (so scripted runs can type it), else six random digits.
    std::string issueSmsSign(const std::string& mobile);
    std::optional<std::string> sendSmsCode(const std::string& mobile, const std::string& sign);
    // Whether the code is the one last sent to that phone number; a matching code is used up.
    bool useSmsCode(const std::string& mobile, const std::string& code);
    std::optional<std::string> smsCode(const std::string& mobile) const;

    // The service-station authorisation code that "user/merchantjoin" accepts (the seed's "stationCode").
    const std::string& stationCode() const { return stationCode_; }

private:
    struct TokenEntry {
        std::size_t account = 0;
        bool current = true;
    };

    std::vector<Account> accounts_;
    std::vector<nlohmann::json> notices_;
    nlohmann::json version_ = nlohmann::json::object();
    std::map<std::string, TokenEntry> tokens_;
    std::mt19937_64 random_;
    std::string fixedSmsCode_;
    std::string stationCode_;
    std::map<std::string, std::string> smsSigns_;
    std::map<std::string, std::string> smsCodes_;
};

}  // namespace server
