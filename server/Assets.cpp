/*
 * Builds the hosted files in memory: banded PNG and JPEG pictures drawn pixel by pixel, WAV sounds
 * synthesised sample by sample with hand-written RIFF headers, a prepared MP3, a deliberately
 * non-audio ".mp3", and HTML pages sharing one stylesheet. The constructor fills a map keyed by
 * path without a leading slash, shared() builds that map once, and find() looks up exact keys.
 */
#include "server/Assets.h"

#include "server/MelodyMp3.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace server {

namespace {

struct Colour {
    int red, green, blue;
};

// A picture of diagonal bands between two colours with a darker frame, so its size and
// proportions are easy to see when it is drawn.
std::vector<unsigned char> bands(int width, int height, Colour first, Colour second)
{
    // Three bytes per pixel (red, green, blue), with rows stored one after another.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    // Both sizes scale with the shorter side. For 120×120, band = 20 and frame = 3. For 300×400,
    // band = 50 and frame = 7. The floors of 8 and 2 keep tiny pictures readable.
    const int band = std::max(8, std::min(width, height) / 6);
    const int frame = std::max(2, std::min(width, height) / 40);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // (x + y) / band is constant along each diagonal, so its parity alternates the two
            // colours in diagonal stripes.
            Colour c = ((x + y) / band) % 2 == 0 ? first : second;
            if (x < frame || y < frame || x >= width - frame || y >= height - frame) {
                // The frame halves each channel, so (238, 95, 80) becomes (119, 47, 40).
                c = {c.red / 2, c.green / 2, c.blue / 2};
            }
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(c.red);
            p[1] = static_cast<unsigned char>(c.green);
            p[2] = static_cast<unsigned char>(c.blue);
        }
    }
    return pixels;
}

// The stb writers deliver output in chunks through this callback. Each chunk is appended to the
// std::string passed in as the context pointer.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string png(int width, int height, Colour first, Colour second)
{
    const auto pixels = bands(width, height, first, second);
    std::string bytes;
    // Three components per pixel, with a row stride of width × 3 bytes to match bands().
    stbi_write_png_to_func(appendBytes, &bytes, width, height, 3, pixels.data(), width * 3);
    return bytes;
}

std::string jpeg(int width, int height, Colour first, Colour second)
{
    const auto pixels = bands(width, height, first, second);
    std::string bytes;
    // 85 is the JPEG quality passed to stb (1 to 100).
    stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, pixels.data(), 85);
    return bytes;
}

void putLittleEndian(std::string& out, std::uint32_t value, int byteCount)
{
    // Writes the lowest byte first, as WAV fields require. A byteCount of 2 gives a 16-bit field
    // and 4 gives a 32-bit one.
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// One second of a soft 440 Hz tone, 16-bit mono PCM, faded in and out so that it loops cleanly.
std::string toneWav()
{
    constexpr std::uint32_t rate = 22050;
    constexpr std::uint32_t samples = rate;
    // 22050 samples at 2 bytes each gives 44100 data bytes.
    constexpr std::uint32_t dataSize = samples * 2;
    std::string out;
    // The 44 bytes are the fixed RIFF, fmt and data headers written below.
    out.reserve(44 + dataSize);
    out += "RIFF";
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    putLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);        // format chunk size
    putLittleEndian(out, 1, 2);         // PCM
    putLittleEndian(out, 1, 2);         // mono
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);  // bytes per second
    putLittleEndian(out, 2, 2);         // block align
    putLittleEndian(out, 16, 2);        // bits per sample
    out += "data";
    putLittleEndian(out, dataSize, 4);
    // 22050 / 20 = 1102 samples, about 50 ms of fade at each end.
    constexpr std::uint32_t fade = rate / 20;
    for (std::uint32_t i = 0; i < samples; ++i) {
        double gain = 1.0;
        if (i < fade) gain = static_cast<double>(i) / fade;
        // Near the end the gain falls linearly. At i = samples − 1 it is 1/1102, so the last
        // sample is almost silent and the loop joins the quiet start.
        if (samples - i < fade) gain = static_cast<double>(samples - i) / fade;
        const double value = 0.3 * gain * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        // A peak of 0.3 × 32767 is about 9830, well inside the 16-bit range.
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        // Casting to uint16_t keeps the two's-complement bits of a negative sample for the byte
        // writer.
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// The three-second melody of the background music (the MP3 version is made from the same notes by
// scripts/make-box-music), 16-bit mono PCM at 22.05 kHz.
std::string melodyWav()
{
    constexpr std::uint32_t rate = 22050;
    constexpr struct {
        double frequency;
        double seconds;
    } notes[] = {{523.25, 0.375}, {659.25, 0.375}, {783.99, 0.375}, {659.25, 0.375},
                 {698.46, 0.375}, {880.00, 0.375}, {1046.50, 0.75}};
    std::string samples;
    for (const auto& note : notes) {
        // Truncation gives 8268 samples for a 0.375 s note and 16537 for the last 0.75 s note. The
        // total of 66145 samples is about three seconds.
        const auto count = static_cast<std::uint32_t>(rate * note.seconds);
        // 441 samples, a 20 ms ramp at each end of every note.
        const std::uint32_t fade = rate / 50;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Taking the smallest of the three gains ramps the note up at its start and down at
            // its end, and leaves it flat in between.
            const double gain = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
            const double phase = 2.0 * std::numbers::pi * note.frequency * i / rate;
            // A second harmonic at 0.3 strength colours the tone. The peak stays at or below 0.25
            // × 1.3 = 0.325, so the clamp only guards the range.
            const double value = std::clamp(0.25 * gain * (std::sin(phase) + 0.3 * std::sin(2 * phase)), -1.0, 1.0);
            putLittleEndian(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0))), 2);
        }
    }
    // The samples are generated first because the header needs their total byte count.
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::string out;
    out += "RIFF";
    putLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, dataSize, 4);
    // The header is written in the same layout as toneWav, followed by the samples.
    return out + samples;
}

// A details page in the pages' shared style (details/style.css), headed by its title.
std::string page(const std::string& title, const std::string& body)
{
    // The title fills both the browser title and the heading. The stylesheet link is relative, so
    // a page under details/ loads details/style.css.
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           title + "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<h1>" + title +
           "</h1>\n" + body + "</body>\n</html>\n";
}

const char* const detailsStyle = R"css(body { margin: 0; padding: 12px 15px; color: #333333; font-size: 15px; line-height: 1.6; }
h1 { font-size: 22px; color: #ee5f50; margin: 4px 0 8px 0; }
h2 { font-size: 17px; margin: 16px 0 6px 0; padding-left: 8px; border-left: 4px solid #ee5f50; }
p { margin: 6px 0; }
img { max-width: 100%; display: block; margin: 10px 0; }
ul, ol { margin: 6px 0; padding-left: 22px; }
table { width: 100%; border-collapse: collapse; margin: 6px 0; }
th, td { border: 1px solid #dddddd; padding: 6px 8px; text-align: left; vertical-align: top; }
th { background-color: #f7f7f7; width: 30%; font-weight: bold; }
a { color: #3c6cad; }
.lead { color: #555555; }
.note { color: #999999; font-size: 13px; }
)css";

}  // namespace

Assets::Assets()
{
    const Colour red{238, 95, 80};
    const Colour cream{250, 236, 210};
    const Colour blue{60, 108, 173};
    const Colour sky{200, 222, 245};
    const Colour green{90, 160, 100};
    const Colour gold{240, 200, 90};

    // Keys carry no leading slash. Pages refer to pictures relatively, so "../images/ad/wide.jpg"
    // from details/box.html resolves to the key images/ad/wide.jpg.
    files_["images/store.png"] = {"image/png", png(120, 120, red, cream)};
    files_["images/coupon.png"] = {"image/png", png(400, 200, gold, cream)};
    files_["images/ad/wide.jpg"] = {"image/jpeg", jpeg(640, 320, blue, sky)};
    files_["images/ad/tall.png"] = {"image/png", png(300, 400, red, gold)};
    files_["images/ad/square.jpg"] = {"image/jpeg", jpeg(360, 360, green, cream)};
    // The one large picture, 1600×1200, gives a band width of 200 and a frame width of 30.
    files_["images/ad/large.jpg"] = {"image/jpeg", jpeg(1600, 1200, gold, blue)};
    files_["music/box.wav"] = {"audio/wav", toneWav()};
    files_["music/melody.wav"] = {"audio/wav", melodyWav()};
    files_["music/melody.mp3"] = {"audio/mpeg", melodyMp3()};
    // These bytes begin with an ID3 tag marker but contain no audio frames.
    files_["music/broken.mp3"] = {"audio/mpeg", "ID3 this is no sound at all"};
    files_["details/style.css"] = {"text/css; charset=utf-8", detailsStyle};
    // box.html links to activity.html and back, and carries a "tel:" link; update.html and
    // history.html link to each other in the same way.
    files_["details/box.html"] = {
        "text/html; charset=utf-8",
        page("老街味道小馆",
             "<p class=\"lead\">老街味道小馆位于成都市锦江区春熙路88号,主营川味家常菜,店内可容纳八十位客人。</p>\n"
             "<img src=\"../images/ad/wide.jpg\" alt=\"店面\">\n"
             "<h2>招牌菜</h2>\n"
             "<ul>\n<li>回锅肉</li>\n<li>麻婆豆腐</li>\n<li>老坛酸菜鱼</li>\n</ul>\n"
             "<h2>营业信息</h2>\n"
             "<table>\n"
             "<tr><th>营业时间</th><td>每天10:00至22:00</td></tr>\n"
             "<tr><th>订餐电话</th><td><a href=\"tel:028-85551234\">028-85551234</a></td></tr>\n"
             "<tr><th>人均消费</th><td>68元</td></tr>\n"
             "</table>\n"
             "<h2>本期活动</h2>\n"
             "<p>活动期间到店消费满100元即送手工甜品一份。</p>\n"
             "<p><a href=\"activity.html\">查看活动细则</a></p>\n")};
    files_["details/activity.html"] = {
        "text/html; charset=utf-8",
        page("活动细则",
             "<ol>\n<li>活动时间:本月1日至月底。</li>\n<li>单笔消费满100元赠送手工甜品一份,每桌限一份。</li>\n"
             "<li>不与店内其他优惠同享。</li>\n</ol>\n"
             "<p class=\"note\">本活动最终解释权归老街味道小馆所有。</p>\n"
             "<p><a href=\"box.html\">返回商家详情</a></p>\n")};
    files_["details/update.html"] = {
        "text/html; charset=utf-8",
        page("商家端新版本",
             "<p class=\"lead\">新版本新增传播统计图表,优化报名列表加载速度,并修复了已知问题。</p>\n"
             "<img src=\"../images/coupon.png\" alt=\"新版本\">\n"
             "<h2>更新内容</h2>\n"
             "<ul>\n<li>传播统计新增阅读趋势图。</li>\n<li>报名列表翻页更快。</li>\n"
             "<li>修复详情页偶尔显示不全的问题。</li>\n</ul>\n"
             "<h2>版本信息</h2>\n"
             "<table>\n<tr><th>版本</th><td>1.1.0</td></tr>\n<tr><th>大小</th><td>18.6 MB</td></tr>\n"
             "<tr><th>适用系统</th><td>7.0及以上</td></tr>\n</table>\n"
             "<p><a href=\"history.html\">历史版本说明</a></p>\n")};
    files_["details/history.html"] = {
        "text/html; charset=utf-8",
        page("历史版本",
             "<h2>1.0.0</h2>\n<p>商家端首个版本:广告盒子、传播统计、报名列表和公告。</p>\n"
             "<p><a href=\"update.html\">返回新版本说明</a></p>\n")};
}

const Assets& Assets::shared()
{
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe. Every caller gets the same instance.
    static const Assets assets;
    return assets;
}

const Assets::File* Assets::find(const std::string& path) const
{
    // Lookup needs an exact, case-sensitive key. No path normalisation is done, so
    // "images//store.png" or "/images/store.png" finds nothing.
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace server
