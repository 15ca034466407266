#include "server/ServerState.h"

#include "server/JsonText.h"

namespace server {

namespace {

nlohmann::json objectAt(const nlohmann::json& parent, const char* key)
{
    auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? *it : nlohmann::json::object();
}

std::vector<nlohmann::json> objectsAt(const nlohmann::json& parent, const char* key)
{
    std::vector<nlohmann::json> result;
    auto it = parent.find(key);
    if (it == parent.end() || !it->is_array()) return result;
    for (const auto& element : *it) {
        if (element.is_object()) result.push_back(element);
    }
    return result;
}

// Fields of an account entry that are not part of the sign-in answer.
bool isDataKey(const std::string& key)
{
    return key == "passwd" || key == "box" || key == "statistics" || key == "readers" || key == "signups" ||
           key == "ads";
}

}  // namespace

ServerState::ServerState(const nlohmann::json& seed) : random_(std::random_device{}())
{
    if (!seed.is_object()) return;
    version_ = objectAt(seed, "version");
    notices_ = objectsAt(seed, "notices");
    fixedSmsCode_ = JsonText::text(seed, "smsCode");
    stationCode_ = JsonText::text(seed, "stationCode");
    for (const auto& entry : objectsAt(seed, "accounts")) {
        Account account;
        account.mobile = JsonText::text(entry, "mobile");
        account.passwd = JsonText::text(entry, "passwd");
        for (const auto& [key, value] : entry.items()) {
            if (!isDataKey(key)) account.profile[key] = value;
        }
        account.box = objectAt(entry, "box");
        account.statistics = objectAt(entry, "statistics");
        account.readers = objectsAt(entry, "readers");
        account.signups = objectsAt(entry, "signups");
        account.ads = objectsAt(entry, "ads");
        if (!account.mobile.empty()) accounts_.push_back(std::move(account));
    }
}

std::optional<std::size_t> ServerState::findAccount(const std::string& mobile) const
{
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        if (accounts_[i].mobile == mobile) return i;
    }
    return std::nullopt;
}

std::string ServerState::signIn(std::size_t account)
{
    for (auto& [token, entry] : tokens_) {
        if (entry.account == account) entry.current = false;
    }
    std::string token = randomHex(32);
    tokens_[token] = TokenEntry{account, true};
    return token;
}

void ServerState::signOut(const std::string& token)
{
    tokens_.erase(token);
}

ServerState::TokenCheck ServerState::checkToken(const std::optional<std::string>& token) const
{
    if (!token || token->empty()) return {TokenStatus::Missing, 0};
    auto it = tokens_.find(*token);
    if (it == tokens_.end()) return {TokenStatus::Unknown, 0};
    if (!it->second.current) return {TokenStatus::Superseded, it->second.account};
    return {TokenStatus::Valid, it->second.account};
}

bool ServerState::removeSignup(std::size_t account, std::int64_t couponId)
{
    auto& signups = accounts_.at(account).signups;
    for (auto it = signups.begin(); it != signups.end(); ++it) {
        if (JsonText::integer(*it, "couponId") == couponId) {
            signups.erase(it);
            return true;
        }
    }
    return false;
}

const nlohmann::json* ServerState::findNotice(const std::string& id) const
{
    for (const auto& notice : notices_) {
        if (JsonText::text(notice, "id") == id) return &notice;
    }
    return nullptr;
}

std::string ServerState::randomHex(std::size_t length)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    result.reserve(length);
    std::uniform_int_distribution<int> pick(0, 15);
    for (std::size_t i = 0; i < length; ++i) result.push_back(digits[pick(random_)]);
    return result;
}

std::size_t ServerState::addAccount(const std::string& mobile, const std::string& passwd)
{
    Account account;
    account.mobile = mobile;
    account.passwd = passwd;
    account.profile = {{"mobile", mobile}, {"uname", mobile}, {"id", std::to_string(20001 + accounts_.size())},
                       {"name", ""},       {"status", 0},      {"reason", ""},
                       {"money", "0.00"},  {"stationPhone", ""}};
    accounts_.push_back(std::move(account));
    return accounts_.size() - 1;
}

std::string ServerState::issueSmsSign(const std::string& mobile)
{
    std::string sign = randomHex(16);
    smsSigns_[mobile] = sign;
    return sign;
}

std::optional<std::string> ServerState::sendSmsCode(const std::string& mobile, const std::string& sign)
{
    auto it = smsSigns_.find(mobile);
    if (it == smsSigns_.end() || it->second != sign) return std::nullopt;
    smsSigns_.erase(it);
    std::string code = fixedSmsCode_;
    if (code.empty()) {
        std::uniform_int_distribution<int> digit(0, 9);
        for (int i = 0; i < 6; ++i) code.push_back(static_cast<char>('0' + digit(random_)));
    }
    smsCodes_[mobile] = code;
    return code;
}

bool ServerState::useSmsCode(const std::string& mobile, const std::string& code)
{
    auto it = smsCodes_.find(mobile);
    if (it == smsCodes_.end() || code.empty() || it->second != code) return false;
    smsCodes_.erase(it);
    return true;
}

std::optional<std::string> ServerState::smsCode(const std::string& mobile) const
{
    auto it = smsCodes_.find(mobile);
    if (it == smsCodes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace server
