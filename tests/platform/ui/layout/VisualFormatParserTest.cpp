#include "platform/ui/layout/VisualFormatParser.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace platform::ui {
namespace {

using Kind = VisualFormatConnection::Kind;
using R = LinearRelation;

VisualFormatConnection flush() { return {Kind::Flush, {}}; }
VisualFormatConnection standard() { return {Kind::Standard, {}}; }
VisualFormatConnection spacing(double value, R relation = R::Equal, double priority = 1000) {
    return {Kind::Explicit, {{relation, value, "", priority}}};
}
VisualFormatPredicate size(double value, R relation = R::Equal, double priority = 1000) {
    return {relation, value, "", priority};
}

struct ValidCase {
    const char* format;
    VisualFormatOrientation orientation;
    std::optional<VisualFormatConnection> leading;
    std::vector<VisualFormatView> views;
    std::vector<VisualFormatConnection> connections;
    std::optional<VisualFormatConnection> trailing;
};

const std::map<std::string, double> metrics{{"margin", 15.5}, {"barHeight", 44}, {"low", 250}};

TEST(VisualFormatParserTest, ParsesEveryFormOfTheLanguage) {
    const auto H = VisualFormatOrientation::Horizontal;
    const auto V = VisualFormatOrientation::Vertical;
    const ValidCase cases[] = {
        {"H:|-0-[_backGroundImgeView]-0-|", H, spacing(0), {{"_backGroundImgeView", {}}}, {}, spacing(0)},
        {"V:|-20.0-[_titleLabel]-0-|", V, spacing(20), {{"_titleLabel", {}}}, {}, spacing(0)},
        {"H:|-60.0-[_titleLabel]-60.0-|", H, spacing(60), {{"_titleLabel", {}}}, {}, spacing(60)},
        {"H:|-0-[_leftButton(60.0)]", H, spacing(0), {{"_leftButton", {size(60)}}}, {}, std::nullopt},
        {"H:[_rightLabel(60.0)]-0-|", H, std::nullopt, {{"_rightLabel", {size(60)}}}, {}, spacing(0)},
        {"V:|[a(44)]", V, flush(), {{"a", {size(44)}}}, {}, std::nullopt},
        {"[a]-8-[b]", H, std::nullopt, {{"a", {}}, {"b", {}}}, {spacing(8)}, std::nullopt},
        {"|-[a]-[b]-|", H, standard(), {{"a", {}}, {"b", {}}}, {standard()}, standard()},
        {"[a][b][c]", H, std::nullopt, {{"a", {}}, {"b", {}}, {"c", {}}}, {flush(), flush()}, std::nullopt},
        {"|-margin-[a(barHeight)]", H, spacing(15.5), {{"a", {size(44)}}}, {}, std::nullopt},
        {"[a(>=50,<=200@750)]", H, std::nullopt, {{"a", {size(50, R::GreaterThanOrEqual),
                                                        size(200, R::LessThanOrEqual, 750)}}},
         {}, std::nullopt},
        {"[a(==b@low)]", H, std::nullopt, {{"a", {{R::Equal, 0, "b", 250}}}}, {}, std::nullopt},
        {"|-(>=20@999)-[a]-(<=margin)-|", H, spacing(20, R::GreaterThanOrEqual, 999), {{"a", {}}}, {},
         spacing(15.5, R::LessThanOrEqual)},
        {"[a]-(-5)-[b]", H, std::nullopt, {{"a", {}}, {"b", {}}}, {spacing(-5)}, std::nullopt},
        {"[a(.5)]", H, std::nullopt, {{"a", {size(0.5)}}}, {}, std::nullopt},
        {"V:[a(5.)]", V, std::nullopt, {{"a", {size(5)}}}, {}, std::nullopt},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.format);
        const auto result = VisualFormatParser::parse(c.format, metrics);
        ASSERT_TRUE(result.ok()) << result.error;
        const ParsedVisualFormat& f = *result.format;
        EXPECT_EQ(f.orientation, c.orientation);
        EXPECT_EQ(f.leadingSuperview, c.leading);
        EXPECT_EQ(f.views, c.views);
        EXPECT_EQ(f.connections, c.connections);
        EXPECT_EQ(f.trailingSuperview, c.trailing);
    }
}

TEST(VisualFormatParserTest, MalformedFormatsGiveAnErrorAtTheirPosition) {
    struct Case {
        std::string format;
        std::size_t position;
    } cases[] = {
        {"", 0},                    // no view
        {"H:|", 3},                 // no view after the edge
        {"H:|-0-[a", 8},            // unterminated view
        {"H:|-0-[]", 7},            // empty name
        {"H:|-0-[1a]", 7},          // name starting with a digit
        {"H:|-0-[a]-0-", 12},       // dangling connection
        {"H:|-0-[a]|x", 10},        // text after the closing edge
        {"H:|-x-[a]", 4},           // unknown metric
        {"H:|-(==v)-[a]", 7},       // view name in a spacing
        {"[a(60]", 5},              // unterminated predicate list
        {"[a(60@0)]", 6},           // priority out of range
        {"[a(60@1001)]", 6},       // priority out of range
        {"[a(@5)]", 3},             // missing object
        {"[a]-1e999-[b]", 5},       // ends at the exponent
        {"[a(1" + std::string(400, '0') + ")]", 3},  // out of range
        {"Z:[a]", 0},               // unknown orientation
        {"[a]--[b]", 4},            // two dashes
        {"[a] [b]", 3},             // blank between views
        {"[a]|[b]", 4},             // edge in the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto result = VisualFormatParser::parse(c.format, metrics);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.errorPosition, c.position) << result.error;
    }
}

TEST(VisualFormatParserTest, NonFiniteMetricIsAnError) {
    const std::map<std::string, double> bad{{"m", std::numeric_limits<double>::infinity()}};
    EXPECT_FALSE(VisualFormatParser::parse("|-m-[a]", bad).ok());
    EXPECT_FALSE(VisualFormatParser::parse("[a(m)]", bad).ok());
}

}  // namespace
}  // namespace platform::ui
