#pragma once
// The login-data store: the signed-in merchant's login data in user defaults under the "zpw_login_" keys, the
// identifying values (and the remembered account) as ZPWAESCryptTool text. All state is in user defaults; each
// write group ends with a synchronize. One shared instance per process.
//
// What a logout removes (token, user id, name, phone, station phone, status) lives in the defaults suite "login",
// a file of its own, so that forgetting a login needs no free space: the file is unlinked. Reason, balance and the
// remembered account, which a logout keeps, stay in the standard defaults. Login keys that an older version kept
// in the standard defaults are moved into the suite at the first use that finds room for it.

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class ZPWLoginModel;

class ZPWUserInfoManagerShared : public platform::Object {
    PLATFORM_CLASS(ZPWUserInfoManagerShared, platform::Object)

public:
    static constexpr const char* kUserIdKey = "zpw_login_userId";
    static constexpr const char* kAccessTokenKey = "zpw_login_accessToken";
    static constexpr const char* kMobilePhoneKey = "zpw_login_mobilePhone";
    static constexpr const char* kNameKey = "zpw_login_name";
    static constexpr const char* kReasonKey = "zpw_login_reason";
    static constexpr const char* kStatusKey = "zpw_login_stutus";
    static constexpr const char* kMoneyKey = "zpw_login_money";
    static constexpr const char* kStationPhoneKey = "zpw_login_stationPhone";
    static constexpr const char* kAmountKey = "zpw_login_Amount";
    // The defaults suite that holds what a logout removes.
    static constexpr const char* kLoginSuiteName = "login";

    // Created on first use, exactly once.
    static ZPWUserInfoManagerShared& sharedInstance();

    // What the screens tell the merchant when the device could not keep a login, or not forget one.
    static constexpr const char* kLoginNotKeptTip = "登录信息无法保存到本机";
    static constexpr const char* kLogoutFailedTip = "退出失败,请稍后再试";

    // Stores the login answer: user id, token, phone and login name encrypted; reason, status, balance and station
    // phone plain. A field the model lacks reads back as the key's default. The login holds for this run even when
    // it cannot be written (see isLoginKeptOnDevice); no earlier login is left on the disk in its place.
    void loginSuccessfulSaveData(const ZPWLoginModel& model);
    // Signs out: removes token, user id, name, phone, station phone and status, from memory at once and from the
    // disk without needing free space. Reason, balance and the remembered account stay. True when none of the
    // removed values is left on the disk; false (memory signed out all the same) when one could not be taken off.
    bool removeAllLoginData();
    // Whether the login data in memory are on the disk, to be found by the next start.
    bool isLoginKeptOnDevice() const;

    // Decrypted texts; the default ("" or "-1" for the user id) when nothing usable is stored.
    std::string readToken() const;
    std::string readUserId() const;
    std::string readUserLoginName() const;
    std::string readMobilePhone() const;
    // Plain texts; the default ("" and "0.00") when nothing or an empty text is stored.
    std::string stationPhone() const;
    std::string readMoney() const;
    // As stored (a text, respectively a number), or none.
    std::optional<platform::Value> readReason() const;
    std::optional<platform::Value> readStatus() const;
    // Whether a non-empty token is stored.
    bool checkUserIsLogin() const;

    // The remembered login account (a phone number), encrypted.
    void loginSaveAmount(const std::optional<std::string>& amount);
    void removeAmount();
    // "" when nothing or an empty text is stored; otherwise the decryption as it comes (none when it fails).
    std::optional<std::string> readAmount() const;

    // Status 1 and the service-station phone, after the station's authorisation.
    void saveStatusAndStationPhone(const std::string& stationPhone);

    // Page files "<page>_<stored phone>.txt" in Documents, holding a dictionary in the platform's property-list form
    // (JSON text, as user defaults keep theirs). Write failures are ignored; an unreadable file reads as none.
    void saveDictionary(const platform::Value& dictionary, const std::string& page);
    std::optional<platform::Value> readDictionary(const std::string& page) const;

    // One per environment: use sharedInstance().
    ZPWUserInfoManagerShared() = default;

private:
    std::string pageFilePath(const std::string& page) const;
};
