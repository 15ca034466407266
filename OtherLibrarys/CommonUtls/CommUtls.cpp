#include "OtherLibrarys/CommonUtls/CommUtls.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string_view>

#include "platform/crypto/Digest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/Property.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/text/TextMeasure.h"

using platform::Text;
using platform::Value;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Size;

namespace {

constexpr Color kWhite = Color::white();

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::int32_t clampToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The 32-bit integer reading of a value: numbers truncated, texts by their leading integer (after white space,
// with an optional sign), both saturating at the 32-bit limits; anything else 0.
std::int32_t intValue(const Value* v) {
    if (!v) return 0;
    if (auto i = v->integer()) {
        if (*i > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (*i < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(*i);
    }
    if (auto d = v->number()) return clampToInt32(*d);
    const std::string* text = v->text();
    if (!text) return 0;
    std::size_t i = 0;
    while (i < text->size() && (*text)[i] >= 0 && std::isspace(static_cast<unsigned char>((*text)[i]))) ++i;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '+' || (*text)[i] == '-')) negative = (*text)[i++] == '-';
    std::int64_t magnitude = 0;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + ((*text)[i] - '0');
        if (magnitude > std::int64_t{1} << 32) break;  // saturated either way
    }
    return clampToInt32(static_cast<double>(negative ? -magnitude : magnitude));
}

// Member `key` of a dictionary element; nullptr for other elements or an absent key.
const Value* member(const Value& element, const std::string& key) { return element.find(key); }

// The text form a value prints with: texts as they are, numbers in decimal, "<null>" for the null value and
// "(null)" for none.
std::string describe(const Value* v) {
    if (!v) return "(null)";
    if (v->isNull()) return "<null>";
    if (v->isBool()) return *v->boolean() ? "1" : "0";
    if (auto text = v->textLenient()) return *text;
    return v->toJsonText();
}

// A total order over values for sorting: none and null first, then numbers, texts, dates and other values.
int rank(const Value* v) {
    if (!v || v->isNull()) return 0;
    if (v->isNumber()) return 1;
    if (v->isText()) return 2;
    if (v->isDate()) return 3;
    return 4;
}

std::strong_ordering compareValues(const Value* a, const Value* b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra <=> rb;
    switch (ra) {
        case 1:
            return std::strong_order(*a->number(), *b->number());
        case 2:
            return Text::toUtf16(*a->text()) <=> Text::toUtf16(*b->text());
        case 3:
            return std::strong_order(a->date()->secondsSince1970, b->date()->secondsSince1970);
        default:
            return std::strong_ordering::equal;
    }
}

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

std::optional<struct statvfs> homeFileSystem() {
    struct statvfs info {};
    if (::statvfs(platform::FileManager::homeDirectory().c_str(), &info) != 0) return std::nullopt;
    return info;
}

}  // namespace

std::string CommUtls::getSize(std::int64_t number) {
    constexpr std::int64_t kb = 1024, mb = kb * 1024, gb = mb * 1024;
    if (number < kb) return std::to_string(number) + "B";
    const auto [unit, suffix] = number < mb ? std::pair{kb, "KB"} : number < gb ? std::pair{mb, "MB"} : std::pair{gb, "GB"};
    const std::int64_t tenths = (number % unit) * 10 / unit;
    return std::to_string(number / unit) + "." + std::to_string(tenths) + suffix;
}

std::int64_t CommUtls::getRandomNumber(std::int64_t from, std::int64_t maxNumber) {
    std::random_device source;
    std::uniform_int_distribution<std::int64_t> pick(std::min(from, maxNumber), std::max(from, maxNumber));
    return pick(source);
}

Color CommUtls::colorWithHexString(const std::string& text) {
    std::u16string s = Text::toUtf16(Text::uppercase(Text::trimWhitespaceAndNewlines(text)));
    if (s.size() < 6) return kWhite;
    if (s.starts_with(u"0X"))
        s.erase(0, 2);
    else if (s.starts_with(u"#"))
        s.erase(0, 1);
    if (s.size() != 6) return kWhite;
    float components[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return kWhite;
        components[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{components[0], components[1], components[2], 1.0};
}

std::string CommUtls::macAddress() {
    constexpr const char* kInterface = "en0";
    if (::if_nametoindex(kInterface) == 0) return "if_nametoindex failure";
    struct ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return "sysctl mgmtInfoBase failure";
    const std::unique_ptr<struct ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
    for (const struct ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name || std::string_view(entry->ifa_name) != kInterface) continue;
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const struct sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen < 6) continue;
        char out[18];
        std::snprintf(out, sizeof out, "%02X:%02X:%02X:%02X:%02X:%02X", link->sll_addr[0], link->sll_addr[1],
                      link->sll_addr[2], link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
        platform::Log::write(std::string("Mac Address: ") + out);
        return out;
    }
    return "sysctl msgBuffer failure";
}

std::string CommUtls::encode(const std::string& text) { return platform::net::URLEncoding::percentEncodeURL(text); }

std::shared_ptr<platform::ui::Image> CommUtls::image(const std::shared_ptr<platform::ui::Image>& source,
                                                     Size fitInsize) {
    using platform::ui::Image;
    const double canvasW = std::round(fitInsize.width), canvasH = std::round(fitInsize.height);
    // A canvas needs a size, and a sane one.
    if (!(canvasW >= 1 && canvasH >= 1) || canvasW * canvasH > 1e8) return nullptr;
    const int outW = static_cast<int>(canvasW), outH = static_cast<int>(canvasH);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4, 0);

    const int srcW = source ? source->pixelWidth() : 0, srcH = source ? source->pixelHeight() : 0;
    double w = source ? source->size().width : 0, h = source ? source->size().height : 0;
    if (h != 0 && h > fitInsize.height) {
        const double s = fitInsize.height / h;
        w *= s;
        h *= s;
    }
    if (w != 0 && w >= fitInsize.width) {
        const double s = fitInsize.width / w;
        w *= s;
        h *= s;
    }
    const double x = (fitInsize.width - w) / 2, y = (fitInsize.height - h) / 2;
    if (srcW > 0 && srcH > 0 && w > 0 && h > 0 &&
        source->rgba().size() >= static_cast<std::size_t>(srcW) * srcH * 4) {
        const auto& px = source->rgba();
        const double kx = srcW / w, ky = srcH / h;  // source pixels per canvas unit
        // Area-weighted resampling with premultiplied alpha: each canvas pixel averages the source pixels that
        // the drawn rectangle maps onto it, so partly covered edge pixels come out partly transparent.
        for (int dy = 0; dy < outH; ++dy) {
            const double y0 = std::max<double>(dy, y), y1 = std::min<double>(dy + 1, y + h);
            if (y1 <= y0) continue;
            const double v0 = (y0 - y) * ky, v1 = (y1 - y) * ky;
            for (int dx = 0; dx < outW; ++dx) {
                const double x0 = std::max<double>(dx, x), x1 = std::min<double>(dx + 1, x + w);
                if (x1 <= x0) continue;
                const double u0 = (x0 - x) * kx, u1 = (x1 - x) * kx;
                double sum[4] = {0, 0, 0, 0};
                const int iy1 = std::min(srcH, static_cast<int>(std::ceil(v1)));
                const int ix1 = std::min(srcW, static_cast<int>(std::ceil(u1)));
                for (int iy = static_cast<int>(v0); iy < iy1; ++iy) {
                    const double wy = (std::min<double>(iy + 1, v1) - std::max<double>(iy, v0)) / ky;
                    for (int ix = static_cast<int>(u0); ix < ix1; ++ix) {
                        const double wx = (std::min<double>(ix + 1, u1) - std::max<double>(ix, u0)) / kx;
                        const std::uint8_t* p = &px[(static_cast<std::size_t>(iy) * srcW + ix) * 4];
                        const double a = p[3] / 255.0 * wx * wy;
                        sum[0] += p[0] * a;
                        sum[1] += p[1] * a;
                        sum[2] += p[2] * a;
                        sum[3] += a;
                    }
                }
                std::uint8_t* o = &out[(static_cast<std::size_t>(dy) * outW + dx) * 4];
                if (sum[3] <= 0) continue;
                for (int c = 0; c < 3; ++c) o[c] = toByte(sum[c] / sum[3]);
                o[3] = toByte(sum[3] * 255.0);
            }
        }
    }
    return Image::fromPixels(outW, outH, std::move(out), 1);
}

std::string CommUtls::systemTime(const std::string& dateFormat) {
    return platform::DateFormatter(dateFormat).stringFromDate(platform::Date::nowDate());
}

std::optional<std::string> CommUtls::specialCharForXML(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string out = *text;
    replaceAll(out, "&lt;", "<");
    replaceAll(out, "&gt;", ">");
    replaceAll(out, "&apos;", "'");
    replaceAll(out, "&quot;", "\"");
    replaceAll(out, "&nbsp;", " ");
    // Last, so that an escaped entity ("&amp;quot;") comes out as the entity's text and is not decoded twice.
    replaceAll(out, "&amp;", "&");
    return out;
}

std::shared_ptr<platform::Object> CommUtls::initPropertyWithClass(const std::shared_ptr<platform::Object>& object,
                                                                 const Value::Dictionary& fromDic) {
    auto* model = object ? dynamic_cast<platform::mapping::Mappable*>(object.get()) : nullptr;
    if (!model) return object;
    for (const auto& entry : model->modelDescription().entries()) {
        if (entry.inherited) continue;
        const auto found = fromDic.find(entry.property.name());
        if (found == fromDic.end() || found->second.isNull()) continue;
        const platform::mapping::MappingContext context{entry.elementClass ? &*entry.elementClass : nullptr, 0};
        entry.property.accessor().assign(*model, found->second, context);
    }
    return object;
}

std::optional<std::uint64_t> CommUtls::freeDiskSpace() {
    const auto info = homeFileSystem();
    if (!info) return std::nullopt;
    return static_cast<std::uint64_t>(info->f_bavail) * info->f_frsize;
}

std::optional<std::uint64_t> CommUtls::totalDiskSpace() {
    const auto info = homeFileSystem();
    if (!info) return std::nullopt;
    return static_cast<std::uint64_t>(info->f_blocks) * info->f_frsize;
}

Size CommUtls::getContentSize(const std::string& text, const Font& font, Size size) {
    return platform::ui::TextMeasure::boundingSize(text, font, size, true, true);
}

std::string CommUtls::getSoftShowVersion() { return platform::Bundle::main().shortVersionString(); }

std::string CommUtls::getSoftBuildVersion() { return platform::Bundle::main().buildVersion(); }

std::string CommUtls::getDomainIP(const std::string& hostName) {
    if (hostName.empty() || !std::all_of(hostName.begin(), hostName.end(),
                                         [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; }))
        return "";
    struct addrinfo hints {};
    hints.ai_family = AF_INET;
    struct addrinfo* found = nullptr;
    if (::getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0 || !found) return "";
    const std::unique_ptr<struct addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
    for (const struct addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        char out[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const struct sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, out, sizeof out)) return out;
    }
    return "";
}

std::string CommUtls::md5EncryptWithParams(const std::vector<std::string>& params) {
    std::string joined;
    for (const auto& p : params) joined += p;
    return platform::crypto::Digest::md5Hex(joined);
}

Value::Array CommUtls::sequenceArray(const Value::Array& array, const std::string& text, bool desc) {
    Value::Array sorted = array;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Value& a, const Value& b) {
        const std::int32_t x = intValue(member(a, text)), y = intValue(member(b, text));
        return desc ? x > y : x < y;
    });
    return sorted;
}

Value::Array CommUtls::packageArray(const Value::Array& items, const std::string& text,
                                    const Value::Array& forArray, const std::string& key) {
    if (forArray.empty()) return forArray;
    std::map<std::string, Value::Array> groups;
    for (const Value& item : items) groups[describe(member(item, text))].push_back(item);
    Value::Array rows;
    rows.reserve(forArray.size());
    for (const Value& row : forArray) {
        Value copy = row;
        if (copy.isDictionary()) {
            const auto group = groups.find(describe(member(row, text)));
            if (group != groups.end()) copy[key] = Value(group->second);
        }
        rows.push_back(std::move(copy));
    }
    return rows;
}

std::int64_t CommUtls::getFloatPointNumbers(double value) {
    const int length = std::snprintf(nullptr, 0, "%f", value);
    if (length <= 0) return 0;
    std::string printed(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), "%f", value);
    printed.resize(static_cast<std::size_t>(length));
    const auto point = printed.find('.');
    if (point == std::string::npos) return 0;
    std::int64_t last = 0;
    for (std::int64_t i = 1; i <= 6 && point + i < printed.size(); ++i)
        if (printed[point + i] != '0') last = i;
    return last;
}

Color CommUtls::colorWithR(float r, float G, float B, float A) {
    return Color{r / 255.0f, G / 255.0f, B / 255.0f, A};
}

Color CommUtls::colorWithR(float r, float G, float B) { return colorWithR(r, G, B, 1.0f); }

Font CommUtls::fontOfSize(int size) { return Font::systemFont(size); }

Value::Array CommUtls::sortedDataWithArray(const Value::Array& array, const std::string& keyForCompare) {
    Value::Array sorted = array;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Value& a, const Value& b) {
        return compareValues(member(a, keyForCompare), member(b, keyForCompare)) < 0;
    });
    return sorted;
}

std::optional<std::string> CommUtls::telURL(const std::string& phoneNumber) {
    std::string digits;
    for (const char c : phoneNumber)
        if (c >= '0' && c <= '9') digits.push_back(c);
    if (digits.empty()) return std::nullopt;
    const auto first = phoneNumber.find_first_not_of(" \t\r\n");
    const bool international = first != std::string::npos && phoneNumber[first] == '+';
    return "tel://" + std::string(international ? "+" : "") + digits;
}
