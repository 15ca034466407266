/*
 * Answers the business API. A table maps each route to a handler and a flag saying whether it
 * needs a signed-in token. answer() finds the route, checks the token through ServerState, calls
 * the handler with the account index, and then fills the {base} and {host} placeholders in every
 * text of the result. Every reply is an envelope of code, message and a resultCode payload.
 * Handlers read and change the accounts, SMS codes, notices and version kept in state_, and list
 * handlers cut their rows into pages with page().
 */
#include "server/BusinessApi.h"

#include "server/JsonText.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

// Used when pageSize is absent, not a number, or below 1.
constexpr std::int64_t kDefaultPageSize = 10;
// Caps pageSize, so one request returns at most 1000 rows.
constexpr std::int64_t kMaxPageSize = 1000;

std::string paramText(const RecordedRequest& request, const char* name)
{
    // An absent parameter reads as an empty string, so checks for emptiness treat absent and empty
    // the same way.
    return request.param(name).value_or(std::string());
}

bool isMobile(const std::string& text)
{
    // Exactly 11 characters, each an ASCII decimal digit. The unsigned char parameter keeps
    // std::isdigit defined for bytes above 127.
    return text.size() == 11 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// 6 to 16 letters, digits or underscores.
bool isPassword(const std::string& text)
{
    return text.size() >= 6 && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The rows of one page, by the 1-based "pageNumber" and "pageSize" parameters.
nlohmann::json page(const std::vector<nlohmann::json>& rows, const RecordedRequest& request)
{
    std::int64_t size = JsonText::parseInteger(paramText(request, "pageSize")).value_or(kDefaultPageSize);
    if (size < 1) size = kDefaultPageSize;
    size = std::min(size, kMaxPageSize);
    // A missing, unparsable, zero or negative pageNumber becomes 1.
    std::int64_t number = std::max<std::int64_t>(1, JsonText::parseInteger(paramText(request, "pageNumber")).value_or(1));
    auto result = nlohmann::json::array();
    const auto count = static_cast<std::int64_t>(rows.size());
    // The page count is the rounded-up quotient. For example, 25 rows at size 10 give 3 pages, so
    // page 4 returns an empty array. No rows at all give 0 pages, so even page 1 is empty. The
    // check runs before first is computed.
    if (number - 1 >= (count + size - 1) / size) return result;
    const std::int64_t first = (number - 1) * size;
    // For 25 rows, size 10 and page 3: first = 20 and last = min(25, 30) = 25, so five rows are
    // returned.
    const std::int64_t last = std::min(count, first + size);
    for (std::int64_t i = first; i < last; ++i) result.push_back(rows[static_cast<std::size_t>(i)]);
    return result;
}

}  // namespace

BusinessApi::BusinessApi(const nlohmann::json& seed) : state_(seed)
{
    // The bool is the signed-in requirement. The manager/index.php keys include their mod and act
    // values in the form that routeOf builds.
    routes_ = {
        {"base/appversion", {false, &BusinessApi::appVersion}},
        {"user/login", {false, &BusinessApi::login}},
        {"user/logout", {true, &BusinessApi::logout}},
        {"user/alterpassword", {true, &BusinessApi::alterPassword}},
        {"user/register", {false, &BusinessApi::registerAccount}},
        {"sms/getsigncode", {false, &BusinessApi::signCode}},
        {"sms/sendcode", {false, &BusinessApi::sendCode}},
        {"user/resetpassword", {false, &BusinessApi::resetPassword}},
        {"user/merchantjoin", {true, &BusinessApi::merchantJoin}},
        {"legal/feedback/add", {true, &BusinessApi::feedback}},
        {"legal/notice/list", {true, &BusinessApi::notices}},
        {"marketing/ad/detail/business", {true, &BusinessApi::boxDetail}},
        {"marketing/ad/revoke", {true, &BusinessApi::revokeAd}},
        {"marketing/effect/business", {true, &BusinessApi::statistics}},
        {"marketing/effect/list", {true, &BusinessApi::readers}},
        {"marketing/coupon/list/business", {true, &BusinessApi::signups}},
        {"marketing/coupon/del", {true, &BusinessApi::deleteSignup}},
        {"manager/index.php?mod=notice&act=detail", {true, &BusinessApi::noticeDetail}},
        {"manager/index.php?mod=store&act=update", {true, &BusinessApi::updateStore}},
        {"manager/index.php?mod=advertising&act=del", {true, &BusinessApi::deleteAd}},
        {"manager/index.php?mod=advertising&act=detail", {true, &BusinessApi::adDetail}},
        {"manager/index.php?mod=advance&act=add", {true, &BusinessApi::applyCash}},
        {"manager/index.php?mod=coupon&act=use", {true, &BusinessApi::useCoupon}},
    };
}

// Every path except manager/index.php is its own route key. That one path is told apart by its mod
// and act query values, for example "manager/index.php?mod=notice&act=detail". If either value is
// missing, the bare path is returned, which matches no table entry.
std::string BusinessApi::routeOf(const std::string& path, const RecordedRequest::Parameters& query)
{
    if (path != "manager/index.php") return path;
    auto mod = query.find("mod");
    auto act = query.find("act");
    if (mod == query.end() || act == query.end()) return path;
    return path + "?mod=" + mod->second + "&act=" + act->second;
}

nlohmann::json BusinessApi::envelope(int code, const std::string& message, nlohmann::json payload)
{
    return {{"code", code}, {"message", message}, {"resultCode", std::move(payload)}};
}

std::optional<nlohmann::json> BusinessApi::answer(const RecordedRequest& request, const std::string& baseUrl,
                                                  const std::string& host)
{
    auto it = routes_.find(request.route);
    // An unknown route gives no answer here and is left to the caller.
    if (it == routes_.end()) return std::nullopt;
    const Route& route = it->second;
    // Handlers of routes that need no sign-in receive 0 and ignore it.
    std::size_t account = 0;
    if (route.signedIn) {
        // A token superseded by a later sign-in gets its own code (kForcedLogout), distinct from a
        // missing or unknown token.
        const auto check = state_.checkToken(request.param("token"));
        switch (check.status) {
        case ServerState::TokenStatus::Missing:
            return envelope(kNotSignedIn, "请先登录");
        case ServerState::TokenStatus::Unknown:
            return envelope(kNotSignedIn, "登录信息已失效,请重新登录");
        case ServerState::TokenStatus::Superseded:
            return envelope(kForcedLogout, "您的帐号已在其他设备登录,您被迫下线");
        case ServerState::TokenStatus::Valid:
            account = check.account;
            break;
        }
    }
    nlohmann::json result = (this->*route.handler)(request, account);
    // Placeholders are filled after the handler runs, so stored texts such as links can carry
    // "{base}" and still show the address the client used.
    JsonText::replaceInTexts(result, "{base}", baseUrl);
    JsonText::replaceInTexts(result, "{host}", host);
    return result;
}

// This changes the stored version object, so every later base/appversion reply carries these
// values.
void BusinessApi::setVersionAnswer(const std::string& update, const std::string& updateLog, const std::string& path)
{
    auto& version = state_.version();
    version["update"] = update;
    version["update_log"] = updateLog;
    version["path"] = path;
}

nlohmann::json BusinessApi::appVersion(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "成功", state_.version());
}

// Signs in by mobile number alone, with no password check. It returns the new token, or nothing
// when no account has that number.
std::optional<std::string> BusinessApi::signIn(const std::string& mobile)
{
    const auto index = state_.findAccount(mobile);
    if (!index) return std::nullopt;
    return state_.signIn(*index);
}

nlohmann::json BusinessApi::login(const RecordedRequest& request, std::size_t)
{
    const std::string mobile = paramText(request, "mobile");
    const std::string passwd = paramText(request, "passwd");
    if (mobile.empty() || passwd.empty()) return envelope(kBadInput, "请输入帐号和密码");
    // Only role "2" may sign in here. The checks run in order: empty fields, then role, then
    // whether the account exists, then the password.
    if (paramText(request, "role") != "2") return envelope(kBadInput, "帐号类型不正确");
    const auto index = state_.findAccount(mobile);
    if (!index) return envelope(kNoSuchAccount, "该帐号不存在");
    auto& account = state_.account(*index);
    if (account.passwd != passwd) return envelope(kWrongPassword, "帐号或密码错误");
    nlohmann::json payload = account.profile;
    payload["token"] = state_.signIn(*index);
    nlohmann::json result = envelope(kSuccess, "登录成功", std::move(payload));
    // authorityNum sits at the envelope's top level, beside code and message, not inside the
    // payload.
    result["authorityNum"] = "0";
    return result;
}

nlohmann::json BusinessApi::logout(const RecordedRequest& request, std::size_t)
{
    // The route has already required a valid token, and this same token is the one that is signed
    // out.
    state_.signOut(paramText(request, "token"));
    return envelope(kSuccess, "退出成功");
}

nlohmann::json BusinessApi::alterPassword(const RecordedRequest& request, std::size_t index)
{
    auto& account = state_.account(index);
    // The mobile sent must be the signed-in account's own number, not just any registered one.
    if (paramText(request, "mobile") != account.mobile) return envelope(kBadInput, "帐号与登录信息不符");
    if (paramText(request, "oldpasswd") != account.passwd) return envelope(kWrongPassword, "原密码不正确");
    const std::string password = paramText(request, "password");
    if (!isPassword(password)) return envelope(kBadInput, "新密码只能是6-16个字母、数字、下划线");
    account.passwd = password;
    return envelope(kSuccess, "修改成功");
}

nlohmann::json BusinessApi::feedback(const RecordedRequest& request, std::size_t)
{
    if (paramText(request, "content").empty()) return envelope(kBadInput, "请输入反馈意见");
    if (paramText(request, "tel").empty()) return envelope(kBadInput, "请输入联系方式");
    const auto type = JsonText::parseInteger(paramText(request, "type"));
    if (!type || *type < 1 || *type > 4) return envelope(kBadInput, "反馈类型不正确");
    return envelope(kSuccess, "提交成功,感谢您的反馈");
}

nlohmann::json BusinessApi::registerAccount(const RecordedRequest& request, std::size_t)
{
    const std::string mobile = paramText(request, "mobile");
    if (!isMobile(mobile)) return envelope(kBadInput, "手机号码格式不正确");
    if (paramText(request, "code").empty()) return envelope(kBadInput, "请输入验证码");
    const std::string passwd = paramText(request, "passwd");
    if (!isPassword(passwd)) return envelope(kBadInput, "密码只能是6-16个字母、数字、下划线");
    // useSmsCode is reached only after the format, duplicate-number and code-presence checks have
    // all passed.
    if (state_.findAccount(mobile)) return envelope(kAlreadyRegistered, "该手机号已注册");
    if (!state_.useSmsCode(mobile, paramText(request, "code"))) return envelope(kBadInput, "验证码错误");
    state_.addAccount(mobile, passwd);
    return envelope(kSuccess, "注册成功");
}

nlohmann::json BusinessApi::signCode(const RecordedRequest& request, std::size_t)
{
    const std::string mobile = paramText(request, "mobile");
    if (!isMobile(mobile)) return envelope(kBadInput, "手机号码格式不正确");
    // The sign issued here is what sendCode later requires for the same number.
    return envelope(kSuccess, "成功", {{"sign", state_.issueSmsSign(mobile)}});
}

nlohmann::json BusinessApi::sendCode(const RecordedRequest& request, std::size_t)
{
    const std::string mobile = paramText(request, "mobile");
    if (!isMobile(mobile)) return envelope(kBadInput, "手机号码格式不正确");
    if (!state_.sendSmsCode(mobile, paramText(request, "sign"))) return envelope(kBadInput, "签名无效,请重新获取");
    return envelope(kSuccess, "验证码已发送,请注意查收");
}

nlohmann::json BusinessApi::resetPassword(const RecordedRequest& request, std::size_t)
{
    const std::string mobile = paramText(request, "mobile");
    const auto index = state_.findAccount(mobile);
    // An unknown number is reported before the code or the password is looked at.
    if (!index) return envelope(kNoSuchAccount, "该帐号不存在");
    if (paramText(request, "code").empty()) return envelope(kBadInput, "请输入验证码");
    const std::string password = paramText(request, "password");
    if (!isPassword(password)) return envelope(kBadInput, "密码只能是6-16个字母、数字、下划线");
    if (!state_.useSmsCode(mobile, paramText(request, "code"))) return envelope(kBadInput, "验证码错误");
    state_.account(*index).passwd = password;
    return envelope(kSuccess, "修改成功");
}

nlohmann::json BusinessApi::merchantJoin(const RecordedRequest& request, std::size_t)
{
    const std::string code = paramText(request, "authCode");
    if (code.empty()) return envelope(kBadInput, "请输入服务站授权码");
    // When the state holds no station code, every authCode is refused.
    if (state_.stationCode().empty() || code != state_.stationCode()) return envelope(kBadInput, "服务站授权码无效");
    return envelope(kSuccess, "授权成功");
}

nlohmann::json BusinessApi::boxDetail(const RecordedRequest& request, std::size_t index)
{
    // The ad list shares the box's path; its paging parameter tells it apart.
    if (request.paramCount("pageNO")) return adList(request, index);
    nlohmann::json box = state_.account(index).box;
    // The box always carries storeId, as an empty string when the stored box has none.
    if (!box.contains("storeId")) box["storeId"] = "";
    return envelope(kSuccess, "成功", std::move(box));
}

nlohmann::json BusinessApi::adList(const RecordedRequest& request, std::size_t index)
{
    // Works on a copy. Any pageNumber is removed from both the query and the form, then pageNO is
    // put back as pageNumber, so page() reads it. For example, pageNO=2 gives rows 11 to 20 at the
    // default size, and an empty pageNO falls back to page 1.
    RecordedRequest paged = request;
    paged.query.erase("pageNumber");
    paged.form.erase("pageNumber");
    paged.query.emplace("pageNumber", paramText(request, "pageNO"));
    return envelope(kSuccess, "成功", page(state_.account(index).ads, paged));
}

// Like updateStore, deleteAd, applyCash and useCoupon below, it acknowledges the request without
// changing state_.
nlohmann::json BusinessApi::revokeAd(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "退订申请已提交");
}

nlohmann::json BusinessApi::statistics(const RecordedRequest&, std::size_t index)
{
    return envelope(kSuccess, "成功", state_.account(index).statistics);
}

nlohmann::json BusinessApi::readers(const RecordedRequest& request, std::size_t index)
{
    const auto& account = state_.account(index);
    const auto adId = JsonText::integer(account.statistics, "adId");
    const auto asked = JsonText::parseInteger(paramText(request, "adId"));
    // Readers are listed only when the stored statistics name a nonzero adId and the request asks
    // for exactly that id. Any other request gets success with an empty array.
    if (!adId || *adId == 0 || asked != adId) return envelope(kSuccess, "暂无阅读记录", nlohmann::json::array());
    return envelope(kSuccess, "成功", page(account.readers, request));
}

nlohmann::json BusinessApi::signups(const RecordedRequest& request, std::size_t index)
{
    return envelope(kSuccess, "成功", page(state_.account(index).signups, request));
}

nlohmann::json BusinessApi::deleteSignup(const RecordedRequest& request, std::size_t index)
{
    const auto couponId = JsonText::parseInteger(paramText(request, "couponId"));
    if (!couponId) return envelope(kBadInput, "参数错误");
    // removeSignup reports false when the account has no signup with that id, and the reply then
    // uses kNotFound rather than kBadInput.
    if (!state_.removeSignup(index, *couponId)) return envelope(kNotFound, "报名信息不存在或已验证");
    return envelope(kSuccess, "删除成功");
}

nlohmann::json BusinessApi::notices(const RecordedRequest& request, std::size_t)
{
    return envelope(kSuccess, "成功", page(state_.notices(), request));
}

nlohmann::json BusinessApi::noticeDetail(const RecordedRequest& request, std::size_t)
{
    // The notice id is passed as text and is not parsed as a number.
    const nlohmann::json* notice = state_.findNotice(paramText(request, "id"));
    if (!notice) return envelope(kNotFound, "公告不存在");
    return envelope(kSuccess, "成功", *notice);
}

nlohmann::json BusinessApi::updateStore(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "提交成功,请等待审核");
}

nlohmann::json BusinessApi::deleteAd(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "删除成功");
}

nlohmann::json BusinessApi::adDetail(const RecordedRequest&, std::size_t index)
{
    // Unlike boxDetail, this returns the stored box unchanged, without a storeId default.
    return envelope(kSuccess, "成功", state_.account(index).box);
}

nlohmann::json BusinessApi::applyCash(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "提现申请已提交");
}

nlohmann::json BusinessApi::useCoupon(const RecordedRequest&, std::size_t)
{
    return envelope(kSuccess, "验证成功");
}

}  // namespace server
