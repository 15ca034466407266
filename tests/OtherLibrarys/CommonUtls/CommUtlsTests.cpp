// Core helpers of CommUtls: hex colours, size texts, XML entities, random numbers and the small conversions.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

using platform::Value;
using platform::ui::Color;

namespace {

// Components are computed in single precision.
void expectNear(const Color& got, const Color& expected, const std::string& what) {
    // Compares all four components within 1e-6 and labels each failure with `what`, so a failing
    // row of a case table names its own input text.
    EXPECT_NEAR(got.r, expected.r, 1e-6) << what;
    EXPECT_NEAR(got.g, expected.g, 1e-6) << what;
    EXPECT_NEAR(got.b, expected.b, 1e-6) << what;
    EXPECT_NEAR(got.a, expected.a, 1e-6) << what;
}

// From the cases, the accepted form is exactly six hex digits in either case, with an optional
// single '#' or '0x'/'0X' prefix, and surrounding whitespace is ignored. Three or eight digits, a
// non-hex digit, a doubled prefix, a space after '#', empty text and non-ASCII text all fall back
// to white.
TEST(CommUtlsColorTest, SixHexDigitsGiveAnOpaqueColourAndEverythingElseWhite) {
    // The hex pairs ee, 5f and 50 are 238, 95 and 80 in decimal, so every valid spelling of ee5f50
    // must give exactly this colour.
    const Color brand = Color::fromRGB255(238, 95, 80);
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"ee5f50", brand},
        {"#ee5f50", brand},
        {"#EE5F50", brand},
        {"0Xee5f50", brand},
        {"0xEE5F50", brand},
        {"  #ee5f50\n", brand},
        {"\t0xee5f50 \r\n", brand},
        {"#f0f0f0", Color::fromRGB255(240, 240, 240)},
        {"000000", Color::black()},
        {"#fff", Color::white()},
        {"#ee5f5", Color::white()},
        {"#ee5f5011", Color::white()},
        {"ee5f5011", Color::white()},
        {"#ee5fzz", Color::white()},
        {"#0Xee5f50", Color::white()},
        {"# ee5f50", Color::white()},
        {"", Color::white()},
        {"红色红色红色", Color::white()},
    };
    // Each case passes its own text as the failure label, so a mismatch names the spelling that
    // failed.
    for (const auto& c : cases) expectNear(CommUtls::colorWithHexString(c.text), c.expected, c.text);
}

// The decimal is truncated, not rounded. 2047 bytes is 1.999 KB and prints as 1.9KB, and 1048575
// bytes stays in KB as 1023.9KB because the unit only changes at a full 1024. The int64 maximum
// still prints in GB, so GB is the largest unit and the value does not overflow.
TEST(CommUtlsTest, SizeTextsCarryOneDecimalOfTheFraction) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.0KB"},
        {1536, "1.5KB"},
        {2047, "1.9KB"},
        {1048575, "1023.9KB"},
        {1048576, "1.0MB"},
        {1572864, "1.5MB"},
        {1073741824, "1.0GB"},
        {1073741824LL * 5 / 2, "2.5GB"},
        {std::numeric_limits<std::int64_t>::max(), "8589934591.9GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommUtls::getSize(c.bytes), c.text) << c.bytes;
}

// Each entity is replaced in a single pass, with &amp; handled after all the others. So &amp;quot;
// ends as the text &quot; and is not decoded a second time into a quote, and &nbsp; becomes an
// ordinary space.
TEST(CommUtlsTest, XmlEntitiesAreDecodedOnceWithAmpersandLast) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&lt;b&gt;", "<b>"},
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"&apos;a&apos; &quot;b&quot;", "'a' \"b\""},
        {"a&nbsp;b", "a b"},
        {"&amp;quot;", "&quot;"},
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommUtls::specialCharForXML(std::string(c.text)), c.decoded) << c.text;
    // An absent input gives an absent result.
    EXPECT_FALSE(CommUtls::specialCharForXML(std::nullopt));
}

// Both bounds are inclusive. Each range is drawn 300 times, which makes it practically certain
// that every possible value appears, since the largest range here, -3..3, has only seven values.
TEST(CommUtlsTest, RandomNumbersStayWithinBothBounds) {
    const struct {
        std::int64_t from, to;
    } ranges[] = {{5, 5}, {0, 1}, {1, 3}, {-3, 3}, {0, 0}, {-10, -8}, {1000000, 1000002}};
    for (const auto& r : ranges) {
        std::set<std::int64_t> seen;
        for (int i = 0; i < 300; ++i) {
            const std::int64_t v = CommUtls::getRandomNumber(r.from, r.to);
            ASSERT_GE(v, r.from);
            ASSERT_LE(v, r.to);
            seen.insert(v);
        }
        // to - from + 1 counts the values of the inclusive range, for example 3 for -10..-8. This
        // checks that every value can come out, not only that results stay in bounds.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.to - r.from + 1)) << r.from << ".." << r.to;
    }
    constexpr auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    (void)CommUtls::getRandomNumber(lo, hi);  // the widest range is fine
    // Bounds given in reverse order still yield a value between them.
    const std::int64_t swapped = CommUtls::getRandomNumber(9, 7);
    EXPECT_TRUE(swapped >= 7 && swapped <= 9);
}

// The shortest decimal spelling is counted: 3.25 gives 2, 12345.678 gives 3 and 0.000001 gives 6.
// The sign is ignored, and whole numbers, including 1e300, as well as infinity and NaN all give 0.
TEST(CommUtlsTest, DecimalsOfAValue) {
    const struct {
        double value;
        std::int64_t decimals;
    } cases[] = {{3.25, 2}, {5, 0}, {12345.678, 3}, {0.000001, 6}, {-1.5, 1}, {1e300, 0}};
    for (const auto& c : cases) EXPECT_EQ(CommUtls::getFloatPointNumbers(c.value), c.decimals) << c.value;
    EXPECT_EQ(CommUtls::getFloatPointNumbers(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(CommUtls::getFloatPointNumbers(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Rows are ordered by n read as a number. The text "1" sorts as 1, 2.9 sorts between 1 and 3, and
// null sorts below everything.
TEST(CommUtlsTest, SequenceSortsStablyByIntegerValue) {
    auto row = [](Value n, const char* id) {
        Value::Dictionary d{{"n", std::move(n)}, {"id", id}};
        return Value(d);
    };
    const Value::Array rows = {row(3, "a"), row("1", "b"), row(3, "c"), row(Value(2.9), "d"), row(nullptr, "e")};
    auto ids = [](const Value::Array& a) {
        std::string out;
        for (const auto& v : a) out += *v.find("id")->text();
        return out;
    };
    // Judging by the results, false sorts ascending and true descending. Rows a and c tie at 3 and
    // keep their input order in both directions, which shows the sort is stable.
    EXPECT_EQ(ids(CommUtls::sequenceArray(rows, "n", false)), "ebdac");
    EXPECT_EQ(ids(CommUtls::sequenceArray(rows, "n", true)), "acdbe");
    // A single row and an empty array come back with their size unchanged.
    EXPECT_EQ(CommUtls::sequenceArray({row(1, "x")}, "n", true).size(), 1u);
    EXPECT_TRUE(CommUtls::sequenceArray({}, "n", true).empty());
}

// Each row gains, under the given key, the items whose day equals its own. The comparison is by
// value across text and numbers, so "1" matches 1, and items keep their input order.
TEST(CommUtlsTest, PackageGroupsItemsUnderEachMatchingRow) {
    const Value::Array items = {Value(Value::Dictionary{{"day", 1}, {"v", "a"}}),
                                Value(Value::Dictionary{{"day", "2"}, {"v", "b"}}),
                                Value(Value::Dictionary{{"day", 1}, {"v", "c"}})};
    const Value::Array rows = {Value(Value::Dictionary{{"day", "1"}}), Value(Value::Dictionary{{"day", 3}}),
                               Value(Value::Dictionary{{"day", 2}})};
    const Value::Array out = CommUtls::packageArray(items, "day", rows, "list");
    ASSERT_EQ(out.size(), 3u);
    ASSERT_NE(out[0].find("list"), nullptr);
    EXPECT_EQ(out[0].find("list")->size(), 2u);
    EXPECT_EQ(*(*out[0].find("list")->array())[1].find("v")->text(), "c");
    // The row for day 3 matched no item, so it gains no list key at all rather than an empty list.
    EXPECT_EQ(out[1].find("list"), nullptr);
    EXPECT_EQ(out[2].find("list")->size(), 1u);
    // With no rows there is nothing to attach items to, so the result is empty.
    EXPECT_TRUE(CommUtls::packageArray(items, "day", {}, "list").empty());
}

TEST(CommUtlsTest, SmallConversions) {
    EXPECT_EQ(CommUtls::md5EncryptWithParams({}), "d41d8cd98f00b204e9800998ecf8427e");
    // The parameters are joined before hashing, so how the text is split into pieces does not
    // change the digest.
    EXPECT_EQ(CommUtls::md5EncryptWithParams({"a", "bc"}), CommUtls::md5EncryptWithParams({"abc"}));
    EXPECT_EQ(CommUtls::md5EncryptWithParams({"abc"}), "900150983cd24fb0d6963f7d28e17f72");
    // URL delimiters / ? = & are kept as they are, while the space and non-ASCII characters become
    // percent-escaped bytes.
    EXPECT_EQ(CommUtls::encode("a b/c?d=1&e=汉"), "a%20b/c?d=1&e=%E6%B1%89");
    // '%' is escaped as well, so text that is already encoded would be encoded again.
    EXPECT_EQ(CommUtls::encode("100%\"<>"), "100%25%22%3C%3E");
    // A literal IPv4 address is returned unchanged, and a name that does not resolve gives empty
    // text.
    EXPECT_EQ(CommUtls::getDomainIP("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(CommUtls::getDomainIP("主机"), "");
    expectNear(CommUtls::colorWithR(238, 95, 80), Color::fromRGB255(238, 95, 80), "rgb");
    // Components run from 0 to 255 and alpha from 0 to 1, and the colour is opaque when alpha is
    // left out.
    expectNear(CommUtls::colorWithR(0, 255, 0, 0.5f), Color(0, 1, 0, 0.5), "rgba");
    EXPECT_EQ(CommUtls::fontOfSize(13).size(), 13);
    const std::string mac = CommUtls::macAddress();  // hosts without "en0" get the failing step's text
    EXPECT_TRUE(platform::Text::matches(mac, "([0-9A-F]{2}:){5}[0-9A-F]{2}") || mac == "if_nametoindex failure" ||
                mac == "sysctl msgBuffer failure")
        << mac;

    // Judging by the checks, a row without the key comes first, then numbers by value, then text
    // in alphabetical order.
    Value::Array mixed = {Value(Value::Dictionary{{"k", "b"}}), Value(Value::Dictionary{{"k", 2}}),
                          Value(Value::Dictionary{{"k", "a"}}), Value(Value::Dictionary{{"k", 1}}),
                          Value(Value::Dictionary{})};
    const Value::Array sorted = CommUtls::sortedDataWithArray(mixed, "k");
    EXPECT_EQ(sorted[0].find("k"), nullptr);
    EXPECT_EQ(*sorted[1].find("k"), Value(1));
    EXPECT_EQ(*sorted[2].find("k"), Value(2));
    EXPECT_EQ(*sorted[3].find("k"), Value("a"));
    EXPECT_EQ(*sorted[4].find("k"), Value("b"));
}

TEST(CommUtlsTest, ImageShrinksToFitCentredOnATransparentCanvas) {
    using platform::ui::Image;
    const Color red = Color::red();
    // 200 x 100 into 50 x 50: scaled to 50 x 25, drawn from y = 12.5.
    const auto wide = CommUtls::image(Image::withColor(red, {200, 100}), {50, 50});
    // The image is scaled to 50 x 25 and placed at y = 12.5. Rows 0 to 11 stay clear, row 12 is
    // half covered, rows 13 to 36 are red, row 37 is half covered and everything below is clear.
    // The image spans the full width, which is why x = 0 is red.
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), (platform::ui::Size{50, 50}));
    EXPECT_EQ(wide->pixel(25, 5), Color::clear());
    EXPECT_EQ(wide->pixel(25, 25), red);
    EXPECT_EQ(wide->pixel(0, 13), red);
    EXPECT_NEAR(wide->pixel(25, 12).a, 0.5, 0.01);  // half covered edge row
    EXPECT_EQ(wide->pixel(25, 40), Color::clear());

    // Never enlarged: a 10 x 10 image sits in the middle of a 50 x 50 canvas.
    const auto small = CommUtls::image(Image::withColor(red, {10, 10}), {50, 50});
    // The canvas is (50 - 10) / 2 = 20 pixels larger on each side, so the image covers pixels 20
    // to 29 on both axes. Pixels 19 and 30 therefore fall outside it.
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixel(25, 25), red);
    EXPECT_EQ(small->pixel(19, 25), Color::clear());
    EXPECT_EQ(small->pixel(20, 20), red);
    EXPECT_EQ(small->pixel(30, 30), Color::clear());

    // A zero-sized target gives no image at all, while a null source gives a fully clear canvas of
    // the target size.
    EXPECT_FALSE(CommUtls::image(Image::withColor(red, {10, 10}), {0, 10}));
    const auto empty = CommUtls::image(nullptr, {4, 4});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->pixel(2, 2), Color::clear());
}

TEST(CommUtlsTest, SystemTimeReadsThePlatformClock) {
    // The scope starts the virtual clock at 2024-01-01 08:00 local time. Advancing the main run
    // loop by 90 seconds moves the clock to 08:01:30.
    platform::EnvironmentScope environment;
    EXPECT_EQ(CommUtls::systemTime("yyyy-MM-dd HH:mm"), "2024-01-01 08:00");
    platform::RunLoop::main().advance(90);
    EXPECT_EQ(CommUtls::systemTime("HH:mm:ss"), "08:01:30");
}

TEST(CommUtlsTest, DiskSpaceAndVersions) {
    platform::EnvironmentScope environment;
    const auto total = CommUtls::totalDiskSpace();
    const auto free = CommUtls::freeDiskSpace();
    // Both values must be present, and the free space can never exceed the total.
    ASSERT_TRUE(total && free);
    EXPECT_LE(*free, *total);
    // Versions set on the main bundle are read back unchanged by the two helpers.
    platform::Bundle::main().setShortVersionString("3.2.1");
    platform::Bundle::main().setBuildVersion("321");
    EXPECT_EQ(CommUtls::getSoftShowVersion(), "3.2.1");
    EXPECT_EQ(CommUtls::getSoftBuildVersion(), "321");
}

// All non-digits are dropped, which is how the extension digit after the word joins the number.
// '+' survives only as the first kept character, so "1+2" loses it. Text with no digits gives no
// URL.
TEST(CommUtlsTest, TelURLKeepsOnlyDigitsAndALeadingPlus) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"13710000000", "tel://13710000000"},
        {"137 1000-0000", "tel://13710000000"},
        {" +86 137-1000 0000", "tel://+8613710000000"},
        {"028-(8555)1234 转 8", "tel://02885551234" "8"},
        {"1+2", "tel://12"},
        {"无号码", std::nullopt},
        {"+ -", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [number, url] : cases) EXPECT_EQ(CommUtls::telURL(number), url) << number;
}

}  // namespace
