// Addresses of web pages: references resolved against the page's address as a browser resolves them.

#include "platform/web/URLResolver.h"

#include "platform/net/URLEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using platform::ui::URLResolver;

// A base address, a reference and the address that resolve must return.
struct ResolveCase {
    const char* base;
    const char* reference;
    const char* expected;
};

class URLResolverTest : public ::testing::TestWithParam<ResolveCase> {};

// Each case runs as its own parameterized test, instantiated below.
TEST_P(URLResolverTest, ResolvesAgainstTheBase) {
    EXPECT_EQ(URLResolver::resolve(GetParam().base, GetParam().reference), GetParam().expected);
}

// Cases cover relative files, parent steps, root and scheme-relative references, query-only and
// fragment-only references, extra ".." steps clamped at the root, dot segments, a base without a
// path, another scheme kept as given, surrounding whitespace trimmed, spaces and non-ASCII
// escaped, file bases, an about base and an empty base.
INSTANTIATE_TEST_SUITE_P(
    Cases, URLResolverTest,
    ::testing::Values(ResolveCase{"http://h:8080/details/box.html", "activity.html", "http://h:8080/details/activity.html"},
                      ResolveCase{"http://h/details/box.html", "../images/ad/wide.jpg", "http://h/images/ad/wide.jpg"},
                      ResolveCase{"http://h/a/b/c.html", "/x.png", "http://h/x.png"},
                      ResolveCase{"http://h/a/b/c.html", "//cdn/x.png", "http://cdn/x.png"},
                      ResolveCase{"http://h/a/b/c.html?q=1", "?p=2", "http://h/a/b/c.html?p=2"},
                      ResolveCase{"http://h/a/b/c.html?q=1", "#top", "http://h/a/b/c.html?q=1#top"},
                      ResolveCase{"http://h/a/b/c.html", "../../../../x.png", "http://h/x.png"},
                      ResolveCase{"http://h/a/", "./x/./y/../z.png", "http://h/a/x/z.png"},
                      ResolveCase{"http://h", "x.html", "http://h/x.html"},
                      ResolveCase{"http://h/a.html", "tel:028-85551234", "tel:028-85551234"},
                      ResolveCase{"http://h/a.html", "  b.html\n", "http://h/b.html"},
                      ResolveCase{"http://h/a.html", "图 片.png", "http://h/%E5%9B%BE%20%E7%89%87.png"},
                      ResolveCase{"file:///app/resources/", "Loading_logo@2x.png",
                                  "file:///app/resources/Loading_logo@2x.png"},
                      ResolveCase{"file:///app/resources/zhuce.html", "../x.css", "file:///app/x.css"},
                      ResolveCase{"about:blank", "x.png", "about:x.png"},
                      ResolveCase{"", "x.png", "x.png"}));

TEST(URLResolverFileTest, FileAddressesAndPathsGoBothWays) {
    // fileURL escapes the space as %20, and filePath decodes it back while dropping the query and
    // fragment.
    EXPECT_EQ(URLResolver::fileURL("/app/my resources/"), "file:///app/my%20resources/");
    EXPECT_EQ(URLResolver::filePath("file:///app/my%20resources/a.png?x#y"), "/app/my resources/a.png");
    // A host of localhost counts as local; any other host, or a non-file scheme, gives no path.
    EXPECT_EQ(URLResolver::filePath("file://localhost/a.png"), "/a.png");
    EXPECT_EQ(URLResolver::filePath("file://elsewhere/a.png"), std::nullopt);
    EXPECT_EQ(URLResolver::filePath("http://h/a.png"), std::nullopt);
    // scheme lowercases the scheme, and text with no colon has none.
    EXPECT_EQ(URLResolver::scheme("HTTPS://h/"), "https");
    EXPECT_EQ(URLResolver::scheme("no scheme"), "");
    // Cuts at the first '#', dropping later ones too.
    EXPECT_EQ(URLResolver::withoutFragment("http://h/a#b#c"), "http://h/a");
}

// Hostile bytes through each escape an address can get: the URL encoder's, a file address's path and a resolved
// address. Each keeps its own set: "%" stays in a resolved address (it may already escape), "#" and "?" are escaped
// in a file path.
struct EscapeCase {
    // The raw input; each following field is what one escaping function must make of it.
    std::string text;
    std::string url;       // URLEncoding::percentEncodeURL
    std::string fileURL;   // URLResolver::fileURL
    std::string resolved;  // URLResolver::resolve("http://h/d/", text)
};

TEST(URLResolverEscapeTest, EachEscapeKeepsItsCharacterSet) {
    const EscapeCase cases[] = {
        {"\x00\x01\x1f \x7f"s, "%00%01%1F%20%7F", "file:///%00%01%1F%20%7F", "http://h/d/%00%01%1F%20%7F"},
        {"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
         "!%22#$%25&'()*+,-./0123456789:;%3C=%3E?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[%5C]%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~",
         "file:///!%22%23$%25&'()*+,-./0123456789:;%3C=%3E%3F@ABCDEFGHIJKLMNOPQRSTUVWXYZ[%5C]%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~",
         "http://h/d/!%22#$%&'()*+,-./0123456789:;%3C=%3E?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[%5C]%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D~"},
        // Bytes that are not UTF-8 are escaped as they are, but a resolved reference is read as text first.
        {"\xe4\xb8\xad\xe6\x96\x87\x80\xfe\xff", "%E4%B8%AD%E6%96%87%80%FE%FF", "file:///%E4%B8%AD%E6%96%87%80%FE%FF",
         "http://h/d/%E4%B8%AD%E6%96%87%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
        {"%20%zz%", "%2520%25zz%25", "file:///%2520%25zz%25", "http://h/d/%20%zz%"},
        {"a/./b/../c d", "a/./b/../c%20d", "file:///a/./b/../c%20d", "http://h/d/a/c%20d"},
        {"", "", "file:///", "http://h/d/"},
    };
    for (const auto& c : cases) {
        // The encoder and fileURL escape '%' itself, so %20 becomes %2520, while resolve leaves
        // existing escapes as they are.
        EXPECT_EQ(platform::net::URLEncoding::percentEncodeURL(c.text), c.url) << c.text;
        EXPECT_EQ(URLResolver::fileURL(c.text), c.fileURL) << c.text;
        // Only resolve removes dot segments: a/./b/../c d under /d/ becomes /d/a/c%20d.
        EXPECT_EQ(URLResolver::resolve("http://h/d/", c.text), c.resolved) << c.text;
    }
}

TEST(URLResolverEscapeTest, FilePathsDecodeOnlyWholeEscapes) {
    // Only '%' followed by two hex digits of either case decodes: %zz, %4 and a lone '%' pass
    // through, %%41 gives "%A", %2f gives '/' and %00 gives a NUL byte.
    const std::pair<std::string, std::string> cases[] = {
        {"file:///%41%4a%zz%4%", "/AJ%zz%4%"},
        {"file:///a%2fb%00c%e4%b8%ad", "/a/b\x00" "c\xe4\xb8\xad"s},
        {"file:///%%41", "/%A"},
    };
    for (const auto& [url, path] : cases) EXPECT_EQ(URLResolver::filePath(url), path) << url;
}

}  // namespace
