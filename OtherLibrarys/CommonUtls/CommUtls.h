#pragma once
// Small stateless helpers shared by every screen: colours from hex texts, size and version texts, random numbers,
// disk space, the device address, sorting and grouping of dictionaries. The further groups (text measures, files,
// times, layer animations, model conversion) are its bases, so every helper is called as CommUtls::name(...).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OtherLibrarys/CommonUtls/FileUtils.h"
#include "OtherLibrarys/CommonUtls/LayerAnimation.h"
#include "OtherLibrarys/CommonUtls/ModelConversion.h"
#include "OtherLibrarys/CommonUtls/TextFontSize.h"
#include "OtherLibrarys/CommonUtls/TimeUtils.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/Font.h"

class CommUtls : public TextFontSize,
                 public FileUtils,
                 public TimeUtils,
                 public LayerAnimation,
                 public ModelConversion {
public:
    using Value = platform::Value;

    // A byte count as "1023B", "1.5KB", "2.0MB" or "1.2GB" (one decimal of the fraction, truncated).
    static std::string getSize(std::int64_t number);
    // A random integer in [from, to] (the bounds in either order).
    static std::int64_t getRandomNumber(std::int64_t from, std::int64_t maxNumber);
    // Six hexadecimal digits, alone or after "#" or "0X" (any case, white space around ignored), as an opaque
    // colour; any other text gives white.
    static platform::ui::Color colorWithHexString(const std::string& text);
    // "XX:XX:XX:XX:XX:XX" of the interface "en0", or a text naming the step that failed.
    static std::string macAddress();
    // Percent-escapes in UTF-8 what may not stand in a URL; reserved characters (such as "/" and "&") stay.
    static std::string encode(const std::string& text);
    // The image shrunk (never enlarged) to fit `size`, centred on a transparent canvas of exactly that size.
    static std::shared_ptr<platform::ui::Image> image(const std::shared_ptr<platform::ui::Image>& source,
                                                      platform::ui::Size fitInsize);
    // Now, formatted with the date pattern in the device's locale and time zone.
    static std::string systemTime(const std::string& dateFormat);
    // XML entities (&lt; &gt; &apos; &quot; &nbsp; &amp;) replaced by their characters; none for none.
    static std::optional<std::string> specialCharForXML(const std::optional<std::string>& text);
    // Sets each property declared by the object's own class from the dictionary entry of the same name (entries
    // that are absent stay unset). Returns the object.
    static std::shared_ptr<platform::Object> initPropertyWithClass(const std::shared_ptr<platform::Object>& object,
                                                                   const Value::Dictionary& fromDic);
    // Free and total bytes of the file system holding the app home; none when it cannot be read.
    static std::optional<std::uint64_t> freeDiskSpace();
    static std::optional<std::uint64_t> totalDiskSpace();
    // Bounding size of the text within `size`, wrapped, with the font's leading.
    static platform::ui::Size getContentSize(const std::string& text, const platform::ui::Font& font,
                                             platform::ui::Size size);
    static std::string getSoftShowVersion();
    static std::string getSoftBuildVersion();
    // The first IPv4 address of the host in dotted form; the empty text when the name does not resolve.
    static std::string getDomainIP(const std::string& hostName);
    // MD5 (lower-case hex) of the texts joined without separator.
    static std::string md5EncryptWithParams(const std::vector<std::string>& params);
    // Dictionaries sorted (stably) by the 32-bit integer value of their entry for `key`.
    static Value::Array sequenceArray(const Value::Array& array, const std::string& text, bool desc);
    // Each row, copied, carrying under `key` the items whose value for `text` has the row's text form.
    static Value::Array packageArray(const Value::Array& items, const std::string& text,
                                     const Value::Array& forArray, const std::string& key);
    // The number of decimals (0 to 6) of the value written with six decimals.
    static std::int64_t getFloatPointNumbers(double value);
    // Components on a 0 to 255 scale, alpha 0 to 1.
    static platform::ui::Color colorWithR(float r, float G, float B, float A);
    static platform::ui::Color colorWithR(float r, float G, float B);
    static platform::ui::Font fontOfSize(int size);
    // Elements sorted ascending (stably) by their values for `key`.
    static Value::Array sortedDataWithArray(const Value::Array& array, const std::string& keyForCompare);
    // The "tel://" address of a phone number as people write it ("138 1234-5678", "+86 138..."): its ASCII digits
    // only, after a "+" when the number starts with one (blanks before it ignored). None when it holds no digit, so
    // the caller offers no call.
    static std::optional<std::string> telURL(const std::string& phoneNumber);
};
