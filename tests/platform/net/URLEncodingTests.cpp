/*
 * Tests URLEncoding: percent-encoding components and decoding them back, escaping whole URLs while
 * keeping reserved characters, and building query strings from dictionaries in key order. It also
 * covers appending a query to a URL and parsing a query back into pairs.
 */
#include "platform/net/URLEncoding.h"

#include <gtest/gtest.h>

using platform::Value;
using platform::net::URLEncoding;

TEST(URLEncoding, PercentEncodesQueryComponentsAsUtf8) {
    // Unreserved characters, "/" and "?" are kept, and everything else is escaped as UTF-8 bytes.
    // "+" becomes %2B, so each case decodes back to its original text.
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"a&b=c+d", "a%26b%3Dc%2Bd"},
        {"path/to?x", "path/to?x"},
        {"#@:!$'()*,;[]%", "%23%40%3A%21%24%27%28%29%2A%2C%3B%5B%5D%25"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(URLEncoding::percentEncode(text), encoded) << text;
        EXPECT_EQ(URLEncoding::percentDecode(encoded), text) << encoded;
    }
}

TEST(URLEncoding, UrlEscapingKeepsReservedCharacters) {
    // Spaces, non-ASCII text, "%", quotes and angle brackets are escaped, while ":/?&=#" are kept.
    EXPECT_EQ(URLEncoding::percentEncodeURL("http://h/a b?x=1&y=中#f"), "http://h/a%20b?x=1&y=%E4%B8%AD#f");
    EXPECT_EQ(URLEncoding::percentEncodeURL("100%\"<>"), "100%25%22%3C%3E");
}

TEST(URLEncoding, DecodingLeavesMalformedEscapesAlone) {
    // Malformed escapes are copied unchanged. "+" becomes a space only when the second argument is
    // true.
    EXPECT_EQ(URLEncoding::percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(URLEncoding::percentDecode("a+b", true), "a b");
    EXPECT_EQ(URLEncoding::percentDecode("a+b"), "a+b");
}

TEST(URLEncoding, QueryStringEncodesEveryKindInKeyOrder) {
    // Keys come out sorted. true becomes 1, and null gives a bare key. Arrays repeat "list[]",
    // nested dictionaries use "map[k]", and the brackets are escaped. The Data entry produces
    // nothing.
    Value::Dictionary params{
        {"text", "中 文"}, {"int", 7}, {"real", 2.5}, {"flag", true}, {"none", nullptr},
        {"list", Value::Array{1, "b"}}, {"map", Value::Dictionary{{"k", "v"}}}, {"data", Value::Data{1, 2}},
    };
    EXPECT_EQ(URLEncoding::queryString(params),
              "flag=1&int=7&list%5B%5D=1&list%5B%5D=b&map%5Bk%5D=v&none&real=2.5&text=%E4%B8%AD%20%E6%96%87");
    // A value that is not a dictionary gives an empty string.
    EXPECT_EQ(URLEncoding::queryString(Value()), "");
    EXPECT_EQ(URLEncoding::queryString(Value(Value::Array{1, 2})), "");
}

TEST(URLEncoding, QueryIsAppendedWithQuestionMarkOrAmpersand) {
    // A trailing "?" or "&" is reused rather than doubled, the query goes before any fragment, and
    // an empty query leaves the URL unchanged.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"http://h/a", "x=1", "http://h/a?x=1"},
        {"http://h/index.php?mod=notice&act=detail", "x=1", "http://h/index.php?mod=notice&act=detail&x=1"},
        {"http://h/a?", "x=1", "http://h/a?x=1"},
        {"http://h/a?b=2&", "x=1", "http://h/a?b=2&x=1"},
        {"http://h/a#top", "x=1", "http://h/a?x=1#top"},
        {"http://h/a?b=2", "", "http://h/a?b=2"},
    };
    for (const auto& [url, query, expected] : cases) EXPECT_EQ(URLEncoding::appendingQuery(url, query), expected);
}

TEST(URLEncoding, ParsesQueriesBackIntoPairs) {
    // The empty segment between "&&" is skipped, leaving three pairs. "+" decodes to a space, and
    // "c" without "=" gets an empty value.
    const auto pairs = URLEncoding::parseQuery("a=1&b=%E4%B8%AD+x&&c");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"b", "中 x"}));
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"c", ""}));
}
