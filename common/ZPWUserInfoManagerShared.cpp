#include "common/ZPWUserInfoManagerShared.h"

#include "common/ZPWLoginModel.h"
#include "common/ZPWAESCryptTool.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/mapping/Conversion.h"

using platform::UserDefaults;
using platform::Value;

namespace {

// The stored encrypted text decrypted; `fallback` when nothing, an empty text or an undecryptable text is stored.
std::string readEncrypted(const char* key, const char* fallback) {
    const auto stored = UserDefaults::standard().stringForKey(key);
    if (!stored || stored->empty()) return fallback;
    const auto plain = ZPWAESCryptTool::decrypt(*stored);
    return plain && !plain->empty() ? *plain : fallback;
}

std::string readPlain(const char* key, const char* fallback) {
    const auto stored = UserDefaults::standard().stringForKey(key);
    return stored && !stored->empty() ? *stored : fallback;
}

Value textValue(const platform::mapping::Text& text) { return text ? Value(*text) : Value(); }

}  // namespace

ZPWUserInfoManagerShared& ZPWUserInfoManagerShared::sharedInstance() {
    return platform::Environment::current().get<ZPWUserInfoManagerShared>();
}

void ZPWUserInfoManagerShared::loginSuccessfulSaveData(const ZPWLoginModel& model) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject(kUserIdKey, Value(ZPWAESCryptTool::encrypt(model.userId)));
    defaults.setObject(kAccessTokenKey, Value(ZPWAESCryptTool::encrypt(model.accessToken)));
    defaults.setObject(kMobilePhoneKey, Value(ZPWAESCryptTool::encrypt(model.mobile)));
    defaults.setObject(kNameKey, Value(ZPWAESCryptTool::encrypt(model.loginName)));
    // Null removes the key.
    defaults.setObject(kReasonKey, textValue(model.reason));
    defaults.setObject(kStatusKey, platform::mapping::Conversion::valueOf(model.status));
    defaults.setObject(kMoneyKey, textValue(model.money));
    defaults.setObject(kStationPhoneKey, textValue(model.stationPhone));
    defaults.synchronize();
}

void ZPWUserInfoManagerShared::removeAllLoginData() {
    auto& defaults = UserDefaults::standard();
    defaults.removeObjectForKey(kAccessTokenKey);
    defaults.removeObjectForKey(kUserIdKey);
    defaults.removeObjectForKey(kNameKey);
    defaults.removeObjectForKey(kMobilePhoneKey);
    defaults.removeObjectForKey(kStationPhoneKey);
    defaults.removeObjectForKey(kStatusKey);
    defaults.synchronize();
}

std::string ZPWUserInfoManagerShared::readToken() const { return readEncrypted(kAccessTokenKey, ""); }
std::string ZPWUserInfoManagerShared::readUserId() const { return readEncrypted(kUserIdKey, "-1"); }
std::string ZPWUserInfoManagerShared::readUserLoginName() const { return readEncrypted(kNameKey, ""); }
std::string ZPWUserInfoManagerShared::readMobilePhone() const { return readEncrypted(kMobilePhoneKey, ""); }
std::string ZPWUserInfoManagerShared::stationPhone() const { return readPlain(kStationPhoneKey, ""); }
std::string ZPWUserInfoManagerShared::readMoney() const { return readPlain(kMoneyKey, "0.00"); }

std::optional<Value> ZPWUserInfoManagerShared::readReason() const {
    return UserDefaults::standard().objectForKey(kReasonKey);
}

std::optional<Value> ZPWUserInfoManagerShared::readStatus() const {
    return UserDefaults::standard().objectForKey(kStatusKey);
}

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
    if (!stored || stored->empty()) return std::string();
    return ZPWAESCryptTool::decrypt(*stored);
}

void ZPWUserInfoManagerShared::saveStatusAndStationPhone(const std::string& stationPhone) {
    auto& defaults = UserDefaults::standard();
    defaults.setObject(kStatusKey, Value(1));
    defaults.setObject(kStationPhoneKey, Value(stationPhone));
    defaults.synchronize();
}

std::string ZPWUserInfoManagerShared::pageFilePath(const std::string& page) const {
    return platform::FileManager::appendingPathComponent(platform::FileManager::documentsDirectory(),
                                                         page + "_" + readMobilePhone() + ".txt");
}

void ZPWUserInfoManagerShared::saveDictionary(const Value& dictionary, const std::string& page) {
    if (!dictionary.isDictionary()) return;
    platform::FileManager::writeFile(pageFilePath(page), dictionary.toJsonText(), true);
}

std::optional<Value> ZPWUserInfoManagerShared::readDictionary(const std::string& page) const {
    const std::string path = pageFilePath(page);
    if (!platform::FileManager::fileExists(path)) return std::nullopt;
    const auto contents = platform::FileManager::readFile(path);
    if (!contents) return std::nullopt;
    auto value = Value::parseJson(*contents);
    if (!value || !value->isDictionary()) return std::nullopt;
    return value;
}
