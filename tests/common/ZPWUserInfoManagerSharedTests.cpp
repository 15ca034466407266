/*
 * Checks how the shared user info store splits a login between a separate login suite and the
 * standard defaults. Some values are encrypted with ZPWAESCryptTool and others are left plain, and
 * the tests check what each reader returns once values are removed or cannot be used. Each test
 * gets a fresh home from an EnvironmentScope and works on the one shared store. A process start is
 * simulated by reloading the standard defaults from their file. FileManager's simulated full or
 * read-only disk drives the logout and login cases, where what this run sees can differ from what
 * the disk keeps. The last tests write the login keys straight into the standard defaults' file
 * and check that the store still signs in with them and moves them into the login suite.
 */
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

// Maps JSON text into a login model; text that fails to parse falls back to a default Value rather
// than an empty optional.
std::shared_ptr<ZPWLoginModel> loginModel(const std::string& json) {
    return platform::mapping::ModelMapper::make<ZPWLoginModel>(Value::parseJson(json).value_or(Value()));
}

// A complete login answer whose values the tests expect back exactly, e.g. id 10001 as the user
// id, tok-1 as the token, and money 1288.50 still there after a logout.
const char* kFullAnswer = R"({"code":100000,"message":"ok","resultCode":{"token":"tok-1","id":"10001",
    "uname":"merchant","mobile":"13800000000","status":1,"reason":"checked","money":"1288.50",
    "stationPhone":"4008123456"}})";

// The keys a logout removes, and the ones it keeps.
const char* const kLoginKeys[] = {"zpw_login_userId", "zpw_login_accessToken", "zpw_login_mobilePhone",
                                  "zpw_login_name", "zpw_login_stutus", "zpw_login_stationPhone"};

// The helpers reach the login suite and its file through the store's own kLoginSuiteName, so every
// check looks where the store writes.
class ZPWUserInfoManagerSharedTest : public ::testing::Test {
protected:
    // TearDown runs even after a failed assertion, so a full or read-only disk set by one test
    // never carries into the next.
    void TearDown() override { FileManager::simulateFault(FileManager::SimulatedFault::None); }

    static UserDefaults& loginDefaults() { return UserDefaults::suite(ZPWUserInfoManagerShared::kLoginSuiteName); }
    static std::string loginFile() { return UserDefaults::suiteFilePath(ZPWUserInfoManagerShared::kLoginSuiteName); }
    // A process start on the same home, with room on the disk again.
    static void restart() {
        // The fault is cleared before the reload so the reload and every write after it see a
        // normal disk; only the standard defaults are reloaded here.
        FileManager::simulateFault(FileManager::SimulatedFault::None);
        UserDefaults::reloadStandard();
    }
    // Whether any file under the home holds `text` (an encrypted token, say).
    bool onDisk(const std::string& text) const {
        // Walks every file below the home, so text left in either defaults' file or any other file
        // there is found; a file that cannot be read counts as empty.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (!entry.is_regular_file()) continue;
            if (FileManager::readFile(entry.path().string()).value_or("").find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // What an earlier version stored: every login key in the standard defaults' file.
    void storeAsAnOlderVersionDid() {
        Value::Dictionary old;
        // Each login key gets the encryption of "old-" plus its own name, so a read-back shows
        // which key it came from, e.g. the token reads as old-zpw_login_accessToken.
        for (const char* key : kLoginKeys) old[key] = Value(ZPWAESCryptTool::encrypt(std::string("old-") + key));
        // Status and money are then overwritten with plain values and the remembered account is
        // stored encrypted, matching how the freshly saved data is checked below.
        old["zpw_login_stutus"] = Value(1);
        old["zpw_login_money"] = Value("12.00");
        old["zpw_login_Amount"] = Value(ZPWAESCryptTool::encrypt(std::string("13800000000")));
        // The directory is made first so the write cannot fail for want of it.
        FileManager::createDirectory(std::filesystem::path(UserDefaults::standardFilePath()).parent_path().string(),
                                     true);
        // An ASSERT here only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(FileManager::writeFile(UserDefaults::standardFilePath(), Value(old).toJsonText()));
        // Loads the file just written, as a process start on this home would.
        UserDefaults::reloadStandard();
    }

    platform::EnvironmentScope environment;  // first: the members below belong to it
    // The same instance in every test; what changes between tests is the home and the defaults
    // behind it.
    ZPWUserInfoManagerShared& store = ZPWUserInfoManagerShared::sharedInstance();
    std::filesystem::path home{environment.home()};
};

}  // namespace

TEST_F(ZPWUserInfoManagerSharedTest, SharedInstanceIsOneObject) {
    EXPECT_EQ(&ZPWUserInfoManagerShared::sharedInstance(), &store);
}

TEST_F(ZPWUserInfoManagerSharedTest, LoginDataIsStoredEncryptedOrPlainAndReadBack) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    // With no fault set, the login lands on disk and the store reports that it did.
    EXPECT_TRUE(store.isLoginKeptOnDevice());
    // What a logout removes is in the login suite; what it keeps, in the standard defaults.
    auto& login = loginDefaults();
    auto& defaults = UserDefaults::standard();
    // These four are kept encrypted; comparing against a fresh encryption of the plain value
    // relies on the same input giving the same text.
    const std::pair<const char*, const char*> encrypted[] = {{"zpw_login_userId", "10001"},
                                                             {"zpw_login_accessToken", "tok-1"},
                                                             {"zpw_login_mobilePhone", "13800000000"},
                                                             {"zpw_login_name", "merchant"}};
    for (const auto& [key, plain] : encrypted) {
        SCOPED_TRACE(key);
        EXPECT_EQ(login.stringForKey(key), ZPWAESCryptTool::encrypt(std::string(plain)));
        EXPECT_FALSE(defaults.objectForKey(key));
    }
    // Status and station phone stay plain in the login suite, while money and reason go plain into
    // the standard defaults.
    EXPECT_EQ(login.objectForKey("zpw_login_stutus"), Value(1));
    EXPECT_EQ(login.stringForKey("zpw_login_stationPhone"), "4008123456");
    EXPECT_EQ(defaults.stringForKey("zpw_login_money"), "1288.50");
    EXPECT_EQ(defaults.stringForKey("zpw_login_reason"), "checked");

    // A restart reads the same data from the file.
    UserDefaults::reloadStandard();
    // After the reload each reader gives back the plain value, decrypting the ones stored
    // encrypted.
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
    // The logout deletes the whole login suite file and reports success.
    EXPECT_TRUE(store.removeAllLoginData());
    EXPECT_FALSE(FileManager::fileExists(loginFile()));
    UserDefaults::reloadStandard();
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_EQ(store.readToken(), "");
    // A missing user id reads as "-1"; the other texts read as empty.
    EXPECT_EQ(store.readUserId(), "-1");
    EXPECT_EQ(store.readUserLoginName(), "");
    EXPECT_EQ(store.readMobilePhone(), "");
    EXPECT_EQ(store.stationPhone(), "");
    EXPECT_FALSE(store.readStatus());
    // Money, reason and the remembered account live in the standard defaults and survive the
    // logout.
    EXPECT_EQ(store.readMoney(), "1288.50");
    EXPECT_EQ(store.readReason(), Value("checked"));
    EXPECT_EQ(store.readAmount(), "13800000000");
}

TEST_F(ZPWUserInfoManagerSharedTest, UnusableStoredTextsReadAsDefaults) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    // Text that is no cipher, empty text, a number and the encryption of an empty text all read
    // back as defaults: an empty token, user id -1, and money 0.00 when the stored money is empty.
    const Value unusable[] = {Value("bm90IGEgY2lwaGVy"), Value("garbage!"), Value(""), Value(42),
                              Value(ZPWAESCryptTool::encrypt(std::string()))};
    for (const auto& stored : unusable) {
        SCOPED_TRACE(stored.toJsonText());
        loginDefaults().setObject("zpw_login_accessToken", stored);
        loginDefaults().setObject("zpw_login_userId", stored);
        UserDefaults::standard().setObject("zpw_login_money", Value(""));
        EXPECT_EQ(store.readToken(), "");
        // An empty token counts as signed out.
        EXPECT_FALSE(store.checkUserIsLogin());
        EXPECT_EQ(store.readUserId(), "-1");
        EXPECT_EQ(store.readMoney(), "0.00");
    }
}

TEST_F(ZPWUserInfoManagerSharedTest, AnswerWithoutFieldsRemovesPlainKeysAndEmptiesEncryptedOnes) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    // A second answer that carries only a token removes plain keys such as reason and status, so
    // money reads 0.00, while the encrypted user id is stored as empty text rather than removed.
    store.loginSuccessfulSaveData(*loginModel(R"({"code":100000,"resultCode":{"token":"tok-2"}})"));
    EXPECT_FALSE(UserDefaults::standard().objectForKey("zpw_login_reason"));
    EXPECT_FALSE(store.readReason());
    EXPECT_FALSE(store.readStatus());
    EXPECT_EQ(store.readMoney(), "0.00");
    EXPECT_EQ(loginDefaults().stringForKey("zpw_login_userId"), "");
    EXPECT_EQ(store.readUserId(), "-1");
    EXPECT_EQ(store.readToken(), "tok-2");
}

TEST_F(ZPWUserInfoManagerSharedTest, RememberedAccountIsEncryptedAndRemovable) {
    // Nothing is remembered at the start of a fresh home.
    EXPECT_EQ(store.readAmount(), "");
    store.loginSaveAmount(std::string("13911112222"));
    // The account goes encrypted into the standard defaults, not the login suite, which is why a
    // logout leaves it in place.
    EXPECT_EQ(UserDefaults::standard().stringForKey("zpw_login_Amount"),
              ZPWAESCryptTool::encrypt(std::string("13911112222")));
    UserDefaults::reloadStandard();
    EXPECT_EQ(store.readAmount(), "13911112222");
    store.removeAmount();
    EXPECT_EQ(store.readAmount(), "");
    UserDefaults::standard().setObject("zpw_login_Amount", Value("garbage!"));
    // value_or covers both an empty optional and empty text for a value that does not decrypt.
    EXPECT_EQ(store.readAmount().value_or(""), "");
}

TEST_F(ZPWUserInfoManagerSharedTest, StationAuthorisationStoresStatusOneAndThePhone) {
    // Stores status 1 alongside the phone, and both survive a reload.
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
    // The page file sits in the documents directory, named after the page, an underscore and the
    // signed-in mobile phone: here home_13800000000.txt.
    const std::string path = FileManager::documentsDirectory() + "/home_13800000000.txt";
    EXPECT_TRUE(FileManager::fileExists(path));
    EXPECT_EQ(store.readDictionary("home"), page);
    FileManager::writeFile(path, "not a dictionary");
    // A file whose content does not parse as a dictionary reads as nothing.
    EXPECT_FALSE(store.readDictionary("home"));
}

TEST_F(ZPWUserInfoManagerSharedTest, ALogoutOnAFullDiskLeavesNoLoginOnItAndKeepsTheRest) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    store.loginSaveAmount(std::string("13800000000"));
    const std::string token = ZPWAESCryptTool::encrypt(std::string("tok-1"));
    // The encrypted token is on disk before the logout, which gives the later check something to
    // find gone.
    ASSERT_TRUE(onDisk(token));

    FileManager::simulateFault(FileManager::SimulatedFault::Full);
    // On a full disk the logout still reports success, and afterwards the encrypted token is in no
    // file under the home.
    EXPECT_TRUE(store.removeAllLoginData());
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_FALSE(onDisk(token));

    restart();
    // After a start with room again the login stays gone, while the account, money and reason
    // remain.
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_EQ(store.readUserId(), "-1");
    EXPECT_EQ(store.readUserLoginName(), "");
    EXPECT_EQ(store.readMobilePhone(), "");
    EXPECT_EQ(store.readAmount(), "13800000000");
    EXPECT_EQ(store.readMoney(), "1288.50");
    EXPECT_EQ(store.readReason(), Value("checked"));
}

TEST_F(ZPWUserInfoManagerSharedTest, ALogoutThatCannotTakeTheLoginOffTheDiskSaysSo) {
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    FileManager::simulateFault(FileManager::SimulatedFault::ReadOnly);
    // On a read-only disk the login file cannot be removed, so the logout returns false.
    EXPECT_FALSE(store.removeAllLoginData());
    EXPECT_FALSE(store.checkUserIsLogin());  // this run is signed out all the same
    restart();
    // The next process start finds the login file again; a logout with no fault then succeeds.
    EXPECT_TRUE(store.checkUserIsLogin());
    EXPECT_TRUE(store.removeAllLoginData());
}

TEST_F(ZPWUserInfoManagerSharedTest, ALoginTheDiskCannotTakeHoldsForThisRunOnlyAndSaysSo) {
    // Full and read-only disks in turn; the traced number tells which fault a failure belongs to.
    for (const auto fault : {FileManager::SimulatedFault::Full, FileManager::SimulatedFault::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // An earlier login whose file is still there must not come back in its place where the file can go.
        loginDefaults().setObject("zpw_login_accessToken", Value(ZPWAESCryptTool::encrypt(std::string("earlier"))));
        ASSERT_TRUE(loginDefaults().synchronize());
        FileManager::simulateFault(fault);
        store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
        // The new login is not on disk, yet this run is signed in with it.
        EXPECT_FALSE(store.isLoginKeptOnDevice());
        EXPECT_TRUE(store.checkUserIsLogin());
        EXPECT_EQ(store.readToken(), "tok-1");
        EXPECT_EQ(store.readMobilePhone(), "13800000000");

        restart();
        // After a restart a full disk leaves no token at all, because the earlier file was
        // removed, while a read-only disk keeps the earlier token.
        EXPECT_EQ(store.readToken(), fault == FileManager::SimulatedFault::Full ? "" : "earlier");
        // Signs out with the fault cleared so the next round starts without a login.
        store.removeAllLoginData();
    }
    store.loginSuccessfulSaveData(*loginModel(kFullAnswer));
    // With no fault the flag turns true again, so a failed save does not stick.
    EXPECT_TRUE(store.isLoginKeptOnDevice());
}

TEST_F(ZPWUserInfoManagerSharedTest, AnOlderVersionsLoginStaysSignedInAndMovesOutOfTheDefaults) {
    ASSERT_NO_FATAL_FAILURE(storeAsAnOlderVersionDid());
    // Reading through the standard defaults still signs in with the old values, decrypted.
    EXPECT_TRUE(store.checkUserIsLogin());
    EXPECT_EQ(store.readToken(), "old-zpw_login_accessToken");
    EXPECT_EQ(store.readMobilePhone(), "old-zpw_login_mobilePhone");
    EXPECT_EQ(store.readStatus(), Value(1));
    for (const char* key : kLoginKeys) {
        SCOPED_TRACE(key);
        // After these first reads each login key sits only in the login suite's file.
        EXPECT_FALSE(UserDefaults::standard().fileHoldsKey(key));
        EXPECT_TRUE(loginDefaults().fileHoldsKey(key));
    }
    restart();
    // The moved login survives a restart, and money and the account stay in the standard defaults.
    EXPECT_EQ(store.readToken(), "old-zpw_login_accessToken");
    EXPECT_EQ(store.readMoney(), "12.00");
    EXPECT_EQ(store.readAmount(), "13800000000");
}

TEST_F(ZPWUserInfoManagerSharedTest, AnOlderVersionsLoginThatAFullDiskKeptInTheDefaultsGoesAtTheFirstRoom) {
    const std::string token = ZPWAESCryptTool::encrypt(std::string("old-zpw_login_accessToken"));
    // Full from the start: the move cannot happen, and a logout cannot rewrite the defaults' file.
    ASSERT_NO_FATAL_FAILURE(storeAsAnOlderVersionDid());
    FileManager::simulateFault(FileManager::SimulatedFault::Full);
    EXPECT_TRUE(store.checkUserIsLogin());
    // The old keys still sit in the standard defaults' file, which a full disk keeps from being
    // rewritten, so the logout returns false and the token stays on disk.
    EXPECT_FALSE(store.removeAllLoginData());
    EXPECT_TRUE(onDisk(token));

    // With room again the same run's next logout finishes the job.
    FileManager::simulateFault(FileManager::SimulatedFault::None);
    // The same store retries the removal and now clears the token from every file.
    EXPECT_TRUE(store.removeAllLoginData());
    EXPECT_FALSE(onDisk(token));
    restart();
    // Money and the account remain after the restart.
    EXPECT_FALSE(store.checkUserIsLogin());
    EXPECT_EQ(store.readMoney(), "12.00");
    EXPECT_EQ(store.readAmount(), "13800000000");

    // Moved over while there was room, a later full disk no longer stands in a logout's way.
    ASSERT_NO_FATAL_FAILURE(storeAsAnOlderVersionDid());
    EXPECT_TRUE(store.checkUserIsLogin());
    FileManager::simulateFault(FileManager::SimulatedFault::Full);
    // With the login already in the suite's own file, only that file has to go, so the logout
    // succeeds on a full disk.
    EXPECT_TRUE(store.removeAllLoginData());
    EXPECT_FALSE(onDisk(token));
}
