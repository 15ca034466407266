#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/ZPWLoginModel.h"
#include "common/ZPWAESCryptTool.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

using platform::FileManager;
using platform::UserDefaults;
using platform::Value;

namespace {

std::shared_ptr<ZPWLoginModel> loginModel(const std::string& json) {
    return platform::mapping::ModelMapper::make<ZPWLoginModel>(Value::parseJson(json).value_or(Value()));
}

const char* kFullAnswer = R"({"code":100000,"message":"ok","resultCode":{"token":"tok-1","id":"10001",
    "uname":"merchant","mobile":"13800000000","status":1,"reason":"checked","money":"1288.50",
    "stationPhone":"4008123456"}})";

class ZPWUserInfoManagerSharedTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;  // first: the members below belong to it
    ZPWUserInfoManagerShared& store = ZPWUserInfoManagerShared::sharedInstance();
    std::filesystem::path home{environment.home()};
};

}  // namespace

TEST_F(ZPWUserInfoManagerSharedTest, SharedInstanceIsOneObject) {
    EXPECT_EQ(&ZPWUserInfoManagerShared::sharedInstance(), &store);
}

TEST_F(ZPWUserInfoManagerSharedTest, LoginDataIsStoredEncryptedOrPlainAndReadBack) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    auto& defaults = UserDefaults::standard();
    const std::pair<const char*, const char*> encrypted[] = {{"zpw_login_userId", "10001"},
                                                             {"zpw_login_accessToken", "tok-1"},
                                                             {"zpw_login_mobilePhone", "13800000000"},
                                                             {"zpw_login_name", "merchant"}};
    for (const auto& [key, plain] : encrypted) {
        SCOPED_TRACE(key);
        EXPECT_EQ(defaults.stringForKey(key), ZPWAESCryptTool::encrypt(std::string(plain)));
    }
    EXPECT_EQ(defaults.objectForKey("zpw_login_stutus"), Value(1));
    EXPECT_EQ(defaults.stringForKey("zpw_login_money"), "1288.50");
    EXPECT_EQ(defaults.stringForKey("zpw_login_stationPhone"), "4008123456");
    EXPECT_EQ(defaults.stringForKey("zpw_login_reason"), "checked");

    // A restart reads the same data from the file.
    UserDefaults::reloadStandard();
    EXPECT_TRUE(store.checkUserIsLogin());
    EXPECT_EQ(store.readToken(), "tok-1");
    EXPECT_EQ(store.readUserId(), "10001");
    EXPECT_EQ(store.readUserLoginName(), "merchant");
    EXPECT_EQ(store.readMobilePhone(), "13800000000");
    EXPECT_EQ(store.readMoney(), "1288.50");
    EXPECT_EQ(store.stationPhone(), "4008123456");
    EXPECT_EQ(store.readReason(), Value("checked"));
    ASSERT_TRUE(store.readStatus());
    EXPECT_EQ(store.readStatus()->integerLenient(), 1);
}

TEST_F(ZPWUserInfoManagerSharedTest, RemovingLoginDataSignsOutButKeepsBalanceReasonAndAccount) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    store.loginSaveAmount(std::string("13800000000"));
    store.removeAllLoginData();
    UserDefaults::reloadStandard();
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_EQ(store.readToken(), "");
    EXPECT_EQ(store.readUserId(), "-1");
    EXPECT_EQ(store.readUserLoginName(), "");
    EXPECT_EQ(store.readMobilePhone(), "");
    EXPECT_EQ(store.stationPhone(), "");
    EXPECT_FALSE(store.readStatus());
    EXPECT_EQ(store.readMoney(), "1288.50");
    EXPECT_EQ(store.readReason(), Value("checked"));
    EXPECT_EQ(store.readAmount(), "13800000000");
}

TEST_F(ZPWUserInfoManagerSharedTest, UnusableStoredTextsReadAsDefaults) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    const Value unusable[] = {Value("bm90IGEgY2lwaGVy"), Value("garbage!"), Value(""), Value(42),
                              Value(ZPWAESCryptTool::encrypt(std::string()))};
    for (const auto& stored : unusable) {
        SCOPED_TRACE(stored.toJsonText());
        auto& defaults = UserDefaults::standard();
        defaults.setObject("zpw_login_accessToken", stored);
        defaults.setObject("zpw_login_userId", stored);
        defaults.setObject("zpw_login_money", Value(""));
        EXPECT_EQ(store.readToken(), "");
        EXPECT_FALSE(store.checkUserIsLogin());
        EXPECT_EQ(store.readUserId(), "-1");
        EXPECT_EQ(store.readMoney(), "0.00");
    }
}

TEST_F(ZPWUserInfoManagerSharedTest, AnswerWithoutFieldsRemovesPlainKeysAndEmptiesEncryptedOnes) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    store.loginSuccessfulSaveData(*loginModel(R"({"code":100000,"resultCode":{"token":"tok-2"}})"));
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.objectForKey("zpw_login_reason"));
    EXPECT_FALSE(store.readReason());
    EXPECT_FALSE(store.readStatus());
    EXPECT_EQ(store.readMoney(), "0.00");
    EXPECT_EQ(defaults.stringForKey("zpw_login_userId"), "");
    EXPECT_EQ(store.readUserId(), "-1");
    EXPECT_EQ(store.readToken(), "tok-2");
}

TEST_F(ZPWUserInfoManagerSharedTest, RememberedAccountIsEncryptedAndRemovable) {
    EXPECT_EQ(store.readAmount(), "");
    store.loginSaveAmount(std::string("13911112222"));
    EXPECT_EQ(UserDefaults::standard().stringForKey("zpw_login_Amount"),
              ZPWAESCryptTool::encrypt(std::string("13911112222")));
    UserDefaults::reloadStandard();
    EXPECT_EQ(store.readAmount(), "13911112222");
    store.removeAmount();
    EXPECT_EQ(store.readAmount(), "");
    UserDefaults::standard().setObject("zpw_login_Amount", Value("garbage!"));
    EXPECT_EQ(store.readAmount().value_or(""), "");
}

TEST_F(ZPWUserInfoManagerSharedTest, StationAuthorisationStoresStatusOneAndThePhone) {
    store.saveStatusAndStationPhone("028-1234");
    UserDefaults::reloadStandard();
    EXPECT_EQ(store.readStatus(), Value(1));
    EXPECT_EQ(store.stationPhone(), "028-1234");
}

TEST_F(ZPWUserInfoManagerSharedTest, PageFilesLiveInDocumentsPerPageAndPhone) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    EXPECT_FALSE(store.readDictionary("home"));
    Value page(Value::Dictionary{{"rows", Value(3)}, {"title", Value("首页")}});
    store.saveDictionary(page, "home");
    const std::string path = FileManager::documentsDirectory() + "/home_13800000000.txt";
    EXPECT_TRUE(FileManager::fileExists(path));
    EXPECT_EQ(store.readDictionary("home"), page);
    FileManager::writeFile(path, "not a dictionary");
    EXPECT_FALSE(store.readDictionary("home"));
}
