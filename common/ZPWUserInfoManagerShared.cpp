/*
 * Keeps the signed-in merchant's data in two defaults stores: the login suite for the values a
 * logout removes, and the standard defaults for reason, balance and the remembered account. Every
 * access to the login suite except logout goes through loginDefaults(), so keys left in the
 * standard defaults by an older version are moved over before anything is read or written.
 * Identifying values are stored as ZPWAESCryptTool text and decrypted on read, falling back to a
 * per-key default. Page files are named after the stored phone, so they follow whoever is signed
 * in.
 */
#include "common/ZPWUserInfoManagerShared.h"

#include <algorithm>
#include <array>

#include "common/ZPWLoginModel.h"
#include "common/ZPWAESCryptTool.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/mapping/Conversion.h"

using platform::UserDefaults;
using platform::Value;

namespace {

using Store = ZPWUserInfoManagerShared;

// What a logout removes, in its order.
constexpr std::array kLoginKeys = {Store::kAccessTokenKey, Store::kUserIdKey,       Store::kNameKey,
                                   Store::kMobilePhoneKey, Store::kStationPhoneKey, Store::kStatusKey};

// The suite without the move from the standard defaults, so that a logout does not first write
// keys it is about to delete.
UserDefaults& loginSuite() { return UserDefaults::suite(Store::kLoginSuiteName); }

// The login suite, after moving in what an older version kept in the standard defaults. The keys leave the
// standard defaults only once the suite's file holds them; a suite value is newer than a left-over one.
UserDefaults& loginDefaults() {
    auto& login = loginSuite();
    auto& defaults = UserDefaults::standard();
    bool found = false;
    // A key is copied only when the suite lacks it: if the standard defaults hold token and name
    // and the suite already holds a token, the suite keeps its own token and gains only the name.
    for (const char* key : kLoginKeys) {
        const auto old = defaults.objectForKey(key);
        if (!old) continue;
        found = true;
        if (!login.objectForKey(key)) login.setObject(key, *old);
    }
    // The old keys are dropped only after the suite's write succeeds; otherwise they stay in the
    // standard defaults and the move is retried on the next access.
    if (found && login.synchronize()) {
        for (const char* key : kLoginKeys) defaults.removeObjectForKey(key);
        defaults.synchronize();
    }
    return login;
}

// The stored encrypted text decrypted; `fallback` when nothing, an empty text or an undecryptable text is stored.
std::string readEncrypted(const UserDefaults& store, const char* key, const char* fallback) {
    const auto stored = store.stringForKey(key);
    // An empty stored text counts as nothing, so decryption is never tried on it.
    if (!stored || stored->empty()) return fallback;
    const auto plain = ZPWAESCryptTool::decrypt(*stored);
    // A failed or empty decryption also gives the fallback, so readUserId() returns "-1" for a
    // damaged value just as for a missing one.
    return plain && !plain->empty() ? *plain : fallback;
}

std::string readPlain(const UserDefaults& store, const char* key, const char* fallback) {
    const auto stored = store.stringForKey(key);
    return stored && !stored->empty() ? *stored : fallback;
}

// An empty Text becomes an empty Value, which setObject takes as removing the key.
Value textValue(const platform::mapping::Text& text) { return text ? Value(*text) : Value(); }

}  // namespace

ZPWUserInfoManagerShared& ZPWUserInfoManagerShared::sharedInstance() {
    return platform::Environment::current().get<ZPWUserInfoManagerShared>();
}

void ZPWUserInfoManagerShared::loginSuccessfulSaveData(const ZPWLoginModel& model) {
    // Going through loginDefaults() first moves any old keys, so the values written below land on
    // top of them and no stale copy stays in the standard defaults.
    auto& login = loginDefaults();
    auto& defaults = UserDefaults::standard();
    login.setObject(kUserIdKey, Value(ZPWAESCryptTool::encrypt(model.userId)));
    login.setObject(kAccessTokenKey, Value(ZPWAESCryptTool::encrypt(model.accessToken)));
    login.setObject(kMobilePhoneKey, Value(ZPWAESCryptTool::encrypt(model.mobile)));
    login.setObject(kNameKey, Value(ZPWAESCryptTool::encrypt(model.loginName)));
    // Null removes the key.
    defaults.setObject(kReasonKey, textValue(model.reason));
    login.setObject(kStatusKey, platform::mapping::Conversion::valueOf(model.status));
    defaults.setObject(kMoneyKey, textValue(model.money));
    login.setObject(kStationPhoneKey, textValue(model.stationPhone));
    // A login that cannot be written goes on in memory; the next start must then find nobody rather than whoever
    // the file held before.
    if (!login.synchronize()) login.removeFile();
    defaults.synchronize();
}

bool ZPWUserInfoManagerShared::removeAllLoginData() {
    auto& login = loginSuite();
    // Removing the keys from memory first means later reads find no login, even when unlinking the
    // file fails.
    for (const char* key : kLoginKeys) login.removeObjectForKey(key);
    const bool loginFileGone = login.removeFile();
    // Keys of an older version that could not be moved out of the standard defaults yet: there a removal means
    // rewriting the file, which a full disk refuses, so what counts is whether the file still holds them.
    auto& defaults = UserDefaults::standard();
    for (const char* key : kLoginKeys) defaults.removeObjectForKey(key);
    // When the write fails, each key is checked in the file itself; the logout still counts as
    // done if none of them is there.
    const bool defaultsClear =
        defaults.synchronize() ||
        std::none_of(kLoginKeys.begin(), kLoginKeys.end(), [&](const char* key) { return defaults.fileHoldsKey(key); });
    return loginFileGone && defaultsClear;
}

// True when the suite has no changes still waiting to be written.
bool ZPWUserInfoManagerShared::isLoginKeptOnDevice() const { return !loginDefaults().hasUnsavedChanges(); }

std::string ZPWUserInfoManagerShared::readToken() const { return readEncrypted(loginDefaults(), kAccessTokenKey, ""); }
// The user id falls back to "-1" rather than "", unlike the other decrypted values.
std::string ZPWUserInfoManagerShared::readUserId() const { return readEncrypted(loginDefaults(), kUserIdKey, "-1"); }
std::string ZPWUserInfoManagerShared::readUserLoginName() const {
    return readEncrypted(loginDefaults(), kNameKey, "");
}
std::string ZPWUserInfoManagerShared::readMobilePhone() const {
    return readEncrypted(loginDefaults(), kMobilePhoneKey, "");
}
std::string ZPWUserInfoManagerShared::stationPhone() const { return readPlain(loginDefaults(), kStationPhoneKey, ""); }
std::string ZPWUserInfoManagerShared::readMoney() const {
    return readPlain(UserDefaults::standard(), kMoneyKey, "0.00");
}

std::optional<Value> ZPWUserInfoManagerShared::readReason() const {
    return UserDefaults::standard().objectForKey(kReasonKey);
}

std::optional<Value> ZPWUserInfoManagerShared::readStatus() const { return loginDefaults().objectForKey(kStatusKey); }

// Goes through readToken(), so a token that cannot be decrypted also counts as signed out.
bool ZPWUserInfoManagerShared::checkUserIsLogin() const { return !readToken().empty(); }

void ZPWUserInfoManagerShared::loginSaveAmount(const std::optional<std::string>& amount) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject(kAmountKey, Value(ZPWAESCryptTool::encrypt(amount)));
    defaults.synchronize();
}

void ZPWUserInfoManagerShared::removeAmount() {
    auto& defaults = UserDefaults::standard();
    defaults.removeObjectForKey(kAmountKey);
    defaults.synchronize();
}

std::optional<std::string> ZPWUserInfoManagerShared::readAmount() const {
    const auto stored = UserDefaults::standard().stringForKey(kAmountKey);
    // Nothing stored gives an empty text rather than none; none comes only from a failed
    // decryption.
    if (!stored || stored->empty()) return std::string();
    return ZPWAESCryptTool::decrypt(*stored);
}

void ZPWUserInfoManagerShared::saveStatusAndStationPhone(const std::string& stationPhone) {
    auto& login = loginDefaults();
    // Written through loginDefaults() so old keys are moved first; a failed synchronize is not
    // reported.
    login.setObject(kStatusKey, Value(1));
    login.setObject(kStationPhoneKey, Value(stationPhone));
    login.synchronize();
}

std::string ZPWUserInfoManagerShared::pageFilePath(const std::string& page) const {
    // The phone is decrypted on every call; with no phone stored, page "order" maps to
    // "order_.txt".
    return platform::FileManager::appendingPathComponent(platform::FileManager::documentsDirectory(),
                                                         page + "_" + readMobilePhone() + ".txt");
}

void ZPWUserInfoManagerShared::saveDictionary(const Value& dictionary, const std::string& page) {
    // Anything other than a dictionary is dropped without writing.
    if (!dictionary.isDictionary()) return;
    platform::FileManager::writeFile(pageFilePath(page), dictionary.toJsonText(), true);
}

std::optional<Value> ZPWUserInfoManagerShared::readDictionary(const std::string& page) const {
    const std::string path = pageFilePath(page);
    // A missing file, an unreadable one and one whose JSON is not a dictionary all give none.
    if (!platform::FileManager::fileExists(path)) return std::nullopt;
    const auto contents = platform::FileManager::readFile(path);
    if (!contents) return std::nullopt;
    auto value = Value::parseJson(*contents);
    if (!value || !value->isDictionary()) return std::nullopt;
    return value;
}
