// The stand-in business API over HTTP: sign-in and tokens, paging, verification, password
// change and the answers of every path.

#include "ServerTestClient.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The value of "code" in every answer the server accepts; the tests compare against it and never
// against message wording.
constexpr int kSuccess = 100000;
// The code a signed-in path answers when its token was replaced by a later sign-in of the same
// account; a missing, unknown or signed-out token must answer some other failure code.
constexpr int kForcedLogout = 200101;

// Tests whether the text holds any byte at or above 0x80, so a refusal can be checked for a
// Chinese message without fixing its wording; an empty string gives false.
bool hasNonAscii(const std::string& text)
{
    // Reading each byte as unsigned char makes the bytes of a multi-byte UTF-8 character compare
    // as 0x80 to 0xFF rather than as negative values.
    for (unsigned char c : text) {
        if (c >= 0x80) return true;
    }
    return false;
}

// Each test gets a server freshly started on its seeded data, so changes one test makes (a
// verified signup, a changed password) never reach another.
class BusinessApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeding must have reported no error; the error is streamed into the failure so a broken
        // seed explains itself.
        ASSERT_TRUE(server.seedError().empty()) << server.seedError();
        ASSERT_TRUE(server.start(0));
    }

    // Every row id of a paged list, page by page until a page comes back empty.
    std::vector<std::string> allIds(const std::string& path, httplib::Params params, const char* idKey)
    {
        // Collects ids in page order; for 23 rows at pageSize 10, pages 1 to 3 give 10, 10 and 3
        // rows and the empty page 4 ends the loop with 23 ids. The loop stops at page 99 even if
        // pages never come back empty.
        std::vector<std::string> ids;
        for (int number = 1; number < 100; ++number) {
            // httplib::Params is a multimap, so the old pageNumber is erased first; emplace alone
            // would send two page numbers.
            params.erase("pageNumber");
            params.emplace("pageNumber", std::to_string(number));
            const auto answer = client.get(path, params);
            if (answer["resultCode"].empty()) break;
            for (const auto& row : answer["resultCode"]) ids.push_back(row[idKey].get<std::string>());
        }
        return ids;
    }

    // The server is declared before the client, and members are built in declaration order, so the
    // server exists when the client is built from it.
    server::StandInServer server;
    ServerTestClient client{server};
};

TEST_F(BusinessApiTest, LoginAnswersTheAccountWithANewTokenEachTime)
{
    // The first seeded account's number and password.
    const auto answer = client.post("user/login", {{"mobile", "13800000000"}, {"passwd", "123456"}, {"role", "2"}});
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["code"], kSuccess);
    const auto& account = answer["resultCode"];
    EXPECT_EQ(account["id"], "10001");
    EXPECT_EQ(account["mobile"], "13800000000");
    EXPECT_EQ(account["uname"], "13800000000");
    EXPECT_EQ(account["name"], "老街味道小馆");
    EXPECT_EQ(account["stationPhone"], "4008123456");
    EXPECT_EQ(account["money"], "1288.50");
    EXPECT_EQ(account["status"], 1);
    EXPECT_EQ(account["reason"], "");
    // The password must never come back in the account.
    EXPECT_FALSE(account.contains("passwd"));
    const std::string first = account["token"];
    EXPECT_FALSE(first.empty());

    // A second sign-in must hand out a different token, which the next test shows retires the
    // first.
    const std::string second = client.login();
    EXPECT_FALSE(second.empty());
    EXPECT_NE(first, second);
}

TEST_F(BusinessApiTest, SigningInAgainMakesTheOlderTokenAnswerForcedLogoutOnEverySignedInPath)
{
    // Two sign-ins in a row: the older token is superseded, not signed out.
    const std::string older = client.login();
    const std::string newer = client.login();
    // Every signed-in path is asked over GET, including logout and the manager path, and each must
    // answer forced logout with a Chinese message.
    for (const char* path : {"marketing/ad/detail/business", "marketing/effect/business", "marketing/effect/list",
                             "marketing/coupon/list/business", "legal/notice/list", "legal/feedback/add",
                             "user/alterpassword", "user/logout", "marketing/coupon/del",
                             "manager/index.php?mod=notice&act=detail"}) {
        const auto answer = client.get(path, {{"token", older}});
        EXPECT_EQ(answer["code"], kForcedLogout) << path;
        EXPECT_TRUE(hasNonAscii(answer["message"].get<std::string>())) << path;
    }
    // The newer token keeps working.
    EXPECT_EQ(client.get("marketing/effect/business", {{"token", newer}})["code"], kSuccess);
    // The other account's sign-in does not touch this account's token.
    EXPECT_FALSE(client.login("13900000000", "654321").empty());
    // The token is still good after the second account signs in, so superseding is per account.
    EXPECT_EQ(client.get("marketing/effect/business", {{"token", newer}})["code"], kSuccess);
}

TEST_F(BusinessApiTest, WrongCredentialsAreRefusedWithAChineseMessage)
{
    // In order: wrong password, unknown number, empty number, no password, role "1", and the
    // second account's number with the first account's password.
    const std::vector<httplib::Params> cases = {
        {{"mobile", "13800000000"}, {"passwd", "wrong1"}, {"role", "2"}},
        {{"mobile", "13811111111"}, {"passwd", "123456"}, {"role", "2"}},
        {{"mobile", ""}, {"passwd", "123456"}, {"role", "2"}},
        {{"mobile", "13800000000"}, {"role", "2"}},
        {{"mobile", "13800000000"}, {"passwd", "123456"}, {"role", "1"}},
        {{"mobile", "13900000000"}, {"passwd", "123456"}, {"role", "2"}},
    };
    for (const auto& params : cases) {
        const auto answer = client.post("user/login", params);
        ASSERT_TRUE(answer.is_object());
        // Each refusal is neither success nor forced logout, which is kept for superseded tokens.
        EXPECT_NE(answer["code"], kSuccess);
        EXPECT_NE(answer["code"], kForcedLogout);
        EXPECT_TRUE(hasNonAscii(answer["message"].get<std::string>()));
        // A refusal may carry a resultCode that is not an object, so is_object is checked before
        // contains.
        EXPECT_FALSE(answer["resultCode"].is_object() && answer["resultCode"].contains("token"));
    }
}

TEST_F(BusinessApiTest, MissingUnknownOrSignedOutTokensAreRefusedWithoutForcedLogout)
{
    const std::string token = client.login();
    // After a successful sign-out, the same token becomes the fourth case below and must be
    // refused like a missing or unknown one.
    EXPECT_EQ(client.post("user/logout", {{"token", token}})["code"], kSuccess);
    for (const httplib::Params& params : std::vector<httplib::Params>{
             {}, {{"token", ""}}, {{"token", "not-a-token"}}, {{"token", token}}}) {
        const auto answer = client.get("marketing/coupon/list/business", params);
        EXPECT_NE(answer["code"], kSuccess);
        EXPECT_NE(answer["code"], kForcedLogout);
        EXPECT_TRUE(hasNonAscii(answer["message"].get<std::string>()));
    }
}

// A paged list to check: its path, the key naming each row's id, and how many rows it holds.
struct PagedList {
    const char* path;
    const char* idKey;
    std::size_t total;
};

TEST_F(BusinessApiTest, PagingIsOneBasedWithAPartialLastPageAndEmptyPagesPastTheEnd)
{
    const std::string token = client.login();
    // Each list with its id key and its row count: 35, 23 and 25.
    for (const PagedList& list : {PagedList{"marketing/effect/list", "id", 35},
                                  PagedList{"marketing/coupon/list/business", "couponId", 23},
                                  PagedList{"legal/notice/list", "id", 25}}) {
        SCOPED_TRACE(list.path);
        // The same parameters go to each list, adId included; the totals above are what each must
        // give with them.
        const httplib::Params base{{"token", token}, {"adId", "5001"}, {"pageSize", "10"}};
        auto pageOf = [&](int number) {
            auto params = base;
            params.emplace("pageNumber", std::to_string(number));
            const auto answer = client.get(list.path, params);
            EXPECT_EQ(answer["code"], kSuccess);
            EXPECT_TRUE(answer["resultCode"].is_array());
            return answer["resultCode"];
        };
        // Ceiling division by the page size: 35 rows make 4 pages with 5 on the last, 23 make 3
        // with 3, 25 make 3 with 5.
        const std::size_t pages = (list.total + 9) / 10;
        EXPECT_EQ(pageOf(1).size(), 10u);
        EXPECT_EQ(pageOf(static_cast<int>(pages)).size(), list.total - (pages - 1) * 10);
        // One past the last page is empty rather than an error, and so is page 99.
        EXPECT_TRUE(pageOf(static_cast<int>(pages) + 1).empty());
        EXPECT_TRUE(pageOf(99).empty());

        const auto ids = allIds(list.path, base, list.idKey);
        EXPECT_EQ(ids.size(), list.total);
        // A set of the same size means no id shows up on two pages.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), list.total);

        // Paging the same list by 7 must give the same ids in the same order, so page size affects
        // only how rows are split.
        auto bySeven = base;
        bySeven.erase("pageSize");
        bySeven.emplace("pageSize", "7");
        EXPECT_EQ(allIds(list.path, bySeven, list.idKey), ids);
    }
}

TEST_F(BusinessApiTest, ReadersAreListedOnlyForTheAccountsOwnAd)
{
    const std::string token = client.login();
    auto readers = [&](const std::string& adId) {
        return client.get("marketing/effect/list",
                          {{"token", token}, {"adId", adId}, {"pageSize", "10"}, {"pageNumber", "1"}})["resultCode"];
    };
    // The account's statistics name its own ad, 5001, with the read count as the string "23".
    const auto statistics = client.get("marketing/effect/business", {{"token", token}})["resultCode"];
    EXPECT_EQ(statistics["adId"], 5001);
    EXPECT_EQ(statistics["brandName"], "老街味道小馆");
    EXPECT_EQ(statistics["readNum"], "23");
    EXPECT_FALSE(statistics["count"].empty());
    EXPECT_EQ(readers("5001").size(), 10u);
    // An empty adId and another ad's id both give no readers.
    EXPECT_TRUE(readers("").empty());
    EXPECT_TRUE(readers("5002").empty());
    const auto rows = readers("5001");
    const auto& first = rows[0];
    // The first row must carry its add time, nickname and id.
    EXPECT_TRUE(first.contains("add_time") && first.contains("nickname") && first.contains("id"));
}

TEST_F(BusinessApiTest, VerifyingASignupRemovesItFromLaterPages)
{
    const std::string token = client.login();
    // Page one of the signups, asked for the same way before and after the verification.
    const httplib::Params list{{"token", token}, {"pageSize", "10"}, {"pageNumber", "1"}};
    const auto before = client.get("marketing/coupon/list/business", list)["resultCode"];
    ASSERT_EQ(before.size(), 10u);
    // The id of page one's first row is kept to check it afterwards.
    const std::string removed = before[0]["couponId"];
    EXPECT_FALSE(before[0]["userName"].get<std::string>().empty());
    EXPECT_FALSE(before[0]["userMobile"].get<std::string>().empty());

    // Verifying a signup goes through the delete path and answers with a Chinese success message.
    const auto answer = client.post("marketing/coupon/del", {{"token", token}, {"couponId", removed}});
    EXPECT_EQ(answer["code"], kSuccess);
    EXPECT_EQ(answer["message"], "删除成功");

    const auto after = client.get("marketing/coupon/list/business", list)["resultCode"];
    ASSERT_EQ(after.size(), 10u);
    // The rows move up by one: the former second row now leads, and page one still holds 10
    // because 22 remain.
    EXPECT_EQ(after[0]["couponId"], before[1]["couponId"]);
    // No pageNumber here; allIds adds it for each page.
    const auto ids = allIds("marketing/coupon/list/business", {{"token", token}, {"pageSize", "10"}}, "couponId");
    EXPECT_EQ(ids.size(), 22u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), removed), 0);

    // Verifying the same id again is refused with a Chinese message.
    const auto again = client.post("marketing/coupon/del", {{"token", token}, {"couponId", removed}});
    EXPECT_NE(again["code"], kSuccess);
    EXPECT_TRUE(hasNonAscii(again["message"].get<std::string>()));
}

TEST_F(BusinessApiTest, SignupsCarryPhonesOfSeveralShapesAndOneIdThatIsNotANumber)
{
    const std::string token = client.login();
    std::map<std::string, std::string> phoneById;
    // Three pages of 10 cover all 23 signups.
    for (int number = 1; number <= 3; ++number) {
        const auto rows = client.get("marketing/coupon/list/business", {{"token", token}, {"pageSize", "10"},
                                                                         {"pageNumber", std::to_string(number)}})["resultCode"];
        // Phones are kept exactly as the server sends them, with spaces, dashes, a country prefix,
        // words or nothing.
        for (const auto& row : rows) phoneById[row["couponId"]] = row["userMobile"];
    }
    EXPECT_EQ(phoneById["2016"], "137 1001 0965");
    EXPECT_EQ(phoneById["2017"], "028-8555-1234");
    EXPECT_EQ(phoneById["2018"], "+86 137-1001-1696");
    EXPECT_EQ(phoneById["2019"], "未留电话");
    EXPECT_EQ(phoneById["2020"], "");
    // One signup's id begins with a letter.
    ASSERT_EQ(phoneById.count("A2021"), 1u);

    // The id that is not a number cannot be verified; nothing else is removed by trying.
    const auto refused = client.post("marketing/coupon/del", {{"token", token}, {"couponId", "A2021"}});
    // Verifying that id is refused.
    EXPECT_NE(refused["code"], kSuccess);
    // All 23 signups remain, so the refused call removed nothing.
    EXPECT_EQ(allIds("marketing/coupon/list/business", {{"token", token}, {"pageSize", "10"}}, "couponId").size(), 23u);
}

TEST_F(BusinessApiTest, ChangingThePasswordChecksTheOldOneAndTakesEffect)
{
    const std::string token = client.login();
    // A wrong old password is refused with a Chinese message and changes nothing.
    const auto refused = client.post("user/alterpassword", {{"token", token}, {"mobile", "13800000000"},
                                                            {"oldpasswd", "nope12"}, {"password", "abc_123"}});
    EXPECT_NE(refused["code"], kSuccess);
    EXPECT_TRUE(hasNonAscii(refused["message"].get<std::string>()));

    const auto changed = client.post("user/alterpassword", {{"token", token}, {"mobile", "13800000000"},
                                                            {"oldpasswd", "123456"}, {"password", "abc_123"}});
    // Once changed, only the new password signs in; login returns an empty token on refusal.
    EXPECT_EQ(changed["code"], kSuccess);
    EXPECT_TRUE(client.login("13800000000", "123456").empty());
    EXPECT_FALSE(client.login("13800000000", "abc_123").empty());
}

TEST_F(BusinessApiTest, TheSecondAccountPublishesNothingAndHasNoSignups)
{
    // The second account signs in with its own password.
    const std::string token = client.login("13900000000", "654321");
    ASSERT_FALSE(token.empty());
    const auto box = client.get("marketing/ad/detail/business", {{"token", token}});
    EXPECT_EQ(box["code"], kSuccess);
    // Its box comes back as a success with an empty storeId.
    EXPECT_EQ(box["resultCode"]["storeId"], "");
    const auto signups = client.get("marketing/coupon/list/business",
                                    {{"token", token}, {"pageSize", "10"}, {"pageNumber", "1"}});
    EXPECT_EQ(signups["code"], kSuccess);
    EXPECT_TRUE(signups["resultCode"].empty());
}

TEST_F(BusinessApiTest, SmsCodesGateRegistrationAndResetAndTheStationCodeIsChecked)
{
    // Reads "code" with 0 as the fallback when the answer has none, and 0 never equals kSuccess.
    const auto code = [&](const nlohmann::json& answer) { return answer.value("code", 0); };
    const std::string mobile = "13712345678";
    // A sendcode needs the sign just handed out for that phone number.
    EXPECT_NE(code(client.get("sms/sendcode", {{"mobile", mobile}, {"sign", "forged"}})), kSuccess);
    const std::string sign = client.get("sms/getsigncode", {{"mobile", mobile}})["resultCode"]["sign"];
    EXPECT_EQ(code(client.get("sms/sendcode", {{"mobile", mobile}, {"sign", sign}})), kSuccess);
    // Reads from the server the code it sent to that number, in place of reading the text message;
    // empty when none was sent.
    const auto sent = server.smsCode(mobile);
    ASSERT_TRUE(sent);
    const httplib::Params wrong = {{"uname", mobile}, {"mobile", mobile}, {"passwd", "abc123"}, {"code", "000000"}};
    // A wrong code refuses registration; the code the server sent accepts it, and the new number
    // then signs in.
    EXPECT_NE(code(client.post("user/register", wrong)), kSuccess);
    const httplib::Params right = {{"uname", mobile}, {"mobile", mobile}, {"passwd", "abc123"}, {"code", *sent}};
    EXPECT_EQ(code(client.post("user/register", right)), kSuccess);
    EXPECT_EQ(code(client.post("user/login", {{"mobile", mobile}, {"passwd", "abc123"}, {"role", "2"}})), kSuccess);
    // The code is used up, and the number is taken now.
    EXPECT_NE(code(client.post("user/register", right)), kSuccess);

    // A password reset needs a fresh sign and a fresh code.
    const std::string resetSign = client.get("sms/getsigncode", {{"mobile", mobile}})["resultCode"]["sign"];
    client.get("sms/sendcode", {{"mobile", mobile}, {"sign", resetSign}});
    const auto resetCode = server.smsCode(mobile);
    ASSERT_TRUE(resetCode);
    EXPECT_EQ(code(client.post("user/resetpassword", {{"mobile", mobile}, {"code", *resetCode}, {"password", "new_pw1"}})),
              kSuccess);
    // After the reset the old password fails and the new one signs in.
    EXPECT_NE(code(client.post("user/login", {{"mobile", mobile}, {"passwd", "abc123"}, {"role", "2"}})), kSuccess);
    EXPECT_EQ(code(client.post("user/login", {{"mobile", mobile}, {"passwd", "new_pw1"}, {"role", "2"}})), kSuccess);

    const std::string token = client.login();
    // Of the two authCodes, 1111 is refused and 8866 accepted.
    EXPECT_NE(code(client.post("user/merchantjoin", {{"token", token}, {"authCode", "1111"}})), kSuccess);
    EXPECT_EQ(code(client.post("user/merchantjoin", {{"token", token}, {"authCode", "8866"}})), kSuccess);
}

TEST_F(BusinessApiTest, TheAdListSharesTheBoxPathAndIsToldApartByItsPageParameter)
{
    const std::string token = client.login();
    // Without pageNO the path answers the box as an object.
    const auto box = client.get("marketing/ad/detail/business", {{"token", token}});
    EXPECT_TRUE(box["resultCode"].is_object());
    // With pageNO it answers the ad list as an array; page 9 is empty.
    const auto ads = client.get("marketing/ad/detail/business", {{"token", token}, {"pageNO", "1"}});
    ASSERT_TRUE(ads["resultCode"].is_array());
    ASSERT_FALSE(ads["resultCode"].empty());
    EXPECT_EQ(ads["resultCode"][0]["idStr"], "501");
    EXPECT_TRUE(client.get("marketing/ad/detail/business", {{"token", token}, {"pageNO", "9"}})["resultCode"].empty());
}

TEST_F(BusinessApiTest, EveryPathAnswersSuccessOverGetAndOverFormPost)
{
    const std::string token = client.login();
    // Each path with the parameters it needs; each is sent once over GET and once as a form POST.
    const std::vector<std::pair<std::string, httplib::Params>> cases = {
        {"base/appversion", {{"versionName", "1.0.0"}, {"version", "2"}}},
        {"sms/getsigncode", {{"mobile", "13712345678"}}},
        {"legal/feedback/add", {{"token", token}, {"content", "很好用"}, {"tel", "13800000000"}, {"type", "3"}}},
        {"marketing/ad/detail/business", {{"token", token}}},
        {"marketing/ad/revoke", {{"token", token}}},
        {"marketing/effect/business", {{"token", token}}},
        {"marketing/effect/list", {{"token", token}, {"adId", "5001"}, {"pageSize", "10"}, {"pageNumber", "1"}}},
        {"marketing/coupon/list/business", {{"token", token}, {"pageSize", "10"}, {"pageNumber", "1"}}},
        {"legal/notice/list", {{"token", token}, {"pageSize", "10"}, {"pageNumber", "1"}}},
        {"manager/index.php?mod=notice&act=detail", {{"token", token}, {"id", "901"}}},
        {"manager/index.php?mod=store&act=update", {{"token", token}}},
        {"manager/index.php?mod=advertising&act=del", {{"token", token}}},
        {"manager/index.php?mod=advertising&act=detail", {{"token", token}}},
        {"manager/index.php?mod=advance&act=add", {{"token", token}}},
        {"manager/index.php?mod=coupon&act=use", {{"token", token}, {"couponId", "2015"}}},
    };
    for (const auto& [path, params] : cases) {
        for (bool usePost : {false, true}) {
            const auto answer = usePost ? client.post(path, params) : client.get(path, params);
            ASSERT_TRUE(answer.is_object()) << path;
            // The whole answer is dumped on failure to show what came back instead.
            EXPECT_EQ(answer["code"], kSuccess) << path << (usePost ? " POST" : " GET") << " " << answer.dump();
            EXPECT_TRUE(answer["message"].is_string()) << path;
            EXPECT_TRUE(answer.contains("resultCode")) << path;
        }
    }
    // The sign comes back as a string.
    EXPECT_TRUE(client.get("sms/getsigncode", {{"mobile", "13712345678"}})["resultCode"]["sign"].is_string());
    const auto notice = client.get("manager/index.php?mod=notice&act=detail", {{"token", token}, {"id", "901"}});
    // Notice 901 comes back with its seeded title.
    EXPECT_EQ(notice["resultCode"]["title"], "端午节期间广告投放安排");
    // The last two answers are refusals the user would see.
    EXPECT_NE(client.post("user/register", {{"mobile", "13800000000"}, {"passwd", "abc123"}, {"code", "1"}})["code"],
              kSuccess);
    // Feedback with empty content is refused.
    EXPECT_NE(client.post("legal/feedback/add", {{"token", token}, {"content", ""}, {"tel", "1"}, {"type", "1"}})["code"],
              kSuccess);
}

TEST_F(BusinessApiTest, VersionAnswerFollowsTheSwitch)
{
    const httplib::Params params{{"versionName", "1.0.0"}, {"version", "2"}};
    // The seeded answer offers no update and points at the update page on the server.
    const auto seeded = client.get("base/appversion", params);
    EXPECT_EQ(seeded["code"], kSuccess);
    EXPECT_EQ(seeded["resultCode"]["update"], "no");
    EXPECT_EQ(seeded["resultCode"]["path"], server.baseUrl() + "details/update.html");

    // Switches the answer; "{base}" in the path is replaced by the server's base address, as the
    // last check shows.
    server.setVersionAnswer("YES", "1. 修复问题", "{base}download");
    const auto offered = client.get("base/appversion", params)["resultCode"];
    EXPECT_EQ(offered["update"], "YES");
    EXPECT_EQ(offered["update_log"], "1. 修复问题");
    EXPECT_EQ(offered["path"], server.baseUrl() + "download");
}

TEST_F(BusinessApiTest, UnknownPathsAnswer404)
{
    // Unknown paths include the bare manager path, a manager path with an unknown act, the empty
    // path, and missing picture and sound files.
    for (const char* path : {"user/unknown", "manager/index.php", "manager/index.php?mod=notice&act=nothing", "",
                             "images/missing.png", "music/none.wav"}) {
        // rawGet gives the HTTP result rather than parsed JSON, and is empty when no response came
        // back.
        const auto result = client.rawGet(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

TEST_F(BusinessApiTest, TheBoxPointsAtPicturesMusicAndADetailsPageThatTheServerHosts)
{
    const auto box = client.get("marketing/ad/detail/business", {{"token", client.login()}})["resultCode"];
    EXPECT_EQ(box["storeId"], "3001");
    EXPECT_GT(box["content"].get<std::string>().size(), 200u);  // long enough to fold
    ASSERT_GE(box["advertisingPics"].size(), 3u);

    // The store picture first, then each ad picture, whose caption must not be empty.
    std::vector<std::string> pictures{box["storePic"]};
    for (const auto& picture : box["advertisingPics"]) {
        pictures.push_back(picture["pic"]);
        EXPECT_FALSE(picture["content"].get<std::string>().empty());
    }
    std::set<std::string> types;
    for (const auto& picture : pictures) {
        const auto result = client.rawGet("images/" + picture);
        ASSERT_TRUE(result) << picture;
        EXPECT_EQ(result->status, 200) << picture;
        // Each picture is fetched under images/ and its content type recorded.
        types.insert(result->get_header_value("Content-Type"));
    }
    // Both PNG and JPEG must be among the pictures, and nothing else.
    EXPECT_EQ(types, (std::set<std::string>{"image/png", "image/jpeg"}));

    const std::string music = box["bgmusic"];
    // rfind at position 0 is a starts-with test: the music address must be on this server, and
    // cutting off the base address gives the path to fetch.
    ASSERT_EQ(music.rfind(server.baseUrl(), 0), 0u);
    const auto sound = client.rawGet(music.substr(server.baseUrl().size()));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->get_header_value("Content-Type"), "audio/mpeg");
    EXPECT_EQ(sound->body.compare(0, 2, "\xff\xf3"), 0);  // an MPEG audio frame

    const std::string link = box["link"];
    // The details link must also be on this server, and its page must answer 200 with a title.
    ASSERT_EQ(link.rfind(server.baseUrl(), 0), 0u);
    const auto details = client.rawGet(link.substr(server.baseUrl().size()));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->status, 200);
    EXPECT_NE(details->body.find("<title>"), std::string::npos);
}

}  // namespace
