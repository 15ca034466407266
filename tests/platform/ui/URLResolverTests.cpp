// Addresses of web pages: references resolved against the page's address as a browser resolves them.

#include "platform/ui/URLResolver.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::URLResolver;

// One row: a page address, a reference found in it, and the absolute address the reference must
// resolve to.
struct ResolveCase {
    const char* base;
    const char* reference;
    const char* expected;
};

class URLResolverTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(URLResolverTest, ResolvesAgainstTheBase) {
    EXPECT_EQ(URLResolver::resolve(GetParam().base, GetParam().reference), GetParam().expected);
}

// The rows cover relative, root-relative and scheme-relative references, and query-only and
// fragment-only ones. Dot segments that climb past the root stop there. A reference with its own
// scheme comes back as is, and surrounding whitespace is dropped. Spaces and non-ASCII text are
// percent-encoded. about:blank takes the reference in place of its whole path, and an empty base
// returns the reference unchanged.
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

// fileURL percent-encodes the space, and filePath decodes it while dropping the query and
// fragment. A host other than localhost, or a non-file scheme, gives no path. scheme lowercases
// and returns an empty string when none is found, and withoutFragment cuts at the first '#'.
TEST(URLResolverFileTest, FileAddressesAndPathsGoBothWays) {
    EXPECT_EQ(URLResolver::fileURL("/app/my resources/"), "file:///app/my%20resources/");
    EXPECT_EQ(URLResolver::filePath("file:///app/my%20resources/a.png?x#y"), "/app/my resources/a.png");
    EXPECT_EQ(URLResolver::filePath("file://localhost/a.png"), "/a.png");
    EXPECT_EQ(URLResolver::filePath("file://elsewhere/a.png"), std::nullopt);
    EXPECT_EQ(URLResolver::filePath("http://h/a.png"), std::nullopt);
    EXPECT_EQ(URLResolver::scheme("HTTPS://h/"), "https");
    EXPECT_EQ(URLResolver::scheme("no scheme"), "");
    EXPECT_EQ(URLResolver::withoutFragment("http://h/a#b#c"), "http://h/a");
}

}  // namespace
