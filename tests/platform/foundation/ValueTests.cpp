#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

using platform::Value;

TEST(ValueTest, JsonKeepsAbsentNullNumberAndTextApart) {
    const auto parsed = Value::parseJson(R"({"null":null,"int":1,"text":"1","real":1.5,"flag":true,
        "list":[1,"x",null],"nested":{"deep":{"token":"abc"}}})");
    ASSERT_TRUE(parsed);
    const Value& v = *parsed;
    EXPECT_EQ(v.find("absent"), nullptr);
    ASSERT_NE(v.find("null"), nullptr);
    EXPECT_TRUE(v.find("null")->isNull());
    EXPECT_TRUE(v.find("int")->isInteger());
    EXPECT_TRUE(v.find("text")->isText());
    EXPECT_TRUE(v.find("real")->isReal());
    EXPECT_TRUE(v.find("flag")->isBool());
    EXPECT_NE(*v.find("int"), *v.find("text"));
    EXPECT_EQ(v.find("list")->size(), 3u);

    const auto again = Value::parseJson(v.toJsonText());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, v);
    EXPECT_TRUE(again->find("null")->isNull());
    EXPECT_TRUE(again->find("text")->isText());
}

TEST(ValueTest, ParsesAnyTopLevelValueAndRejectsNonJson) {
    EXPECT_TRUE(Value::parseJson("[1,2]")->isArray());
    EXPECT_TRUE(Value::parseJson("\"text\"")->isText());
    EXPECT_TRUE(Value::parseJson("null")->isNull());
    EXPECT_TRUE(Value::parseJson("18446744073709551615")->isReal());  // beyond 64-bit signed
    for (const char* bad : {"", "{", "<html>", "{\"a\":}", "\xff"}) {
        std::string error;
        EXPECT_FALSE(Value::parseJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ValueTest, FindPathFollowsNestedDictionaries) {
    const Value v = *Value::parseJson(R"({"resultCode":{"token":"t","user":{"id":7}},"list":[1]})");
    ASSERT_NE(v.findPath("resultCode.token"), nullptr);
    EXPECT_EQ(*v.findPath("resultCode.token")->text(), "t");
    EXPECT_EQ(v.findPath("resultCode.user.id")->integer(), 7);
    EXPECT_EQ(v.findPath("resultCode.missing.id"), nullptr);
    EXPECT_EQ(v.findPath("list.0"), nullptr);             // arrays are not walked
    EXPECT_EQ(v.findPath("resultCode.token.more"), nullptr);
    EXPECT_EQ(Value("text").findPath("a.b"), nullptr);
}

TEST(ValueTest, LenientReadings) {
    struct Case {
        Value value;
        std::optional<std::int64_t> integer;
        std::optional<double> number;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {Value("12"), 12, 12.0, "12"},
        {Value(" 12 "), 12, 12.0, " 12 "},
        {Value("+3"), 3, 3.0, "+3"},
        {Value("1.5"), 1, 1.5, "1.5"},
        {Value("12abc"), std::nullopt, std::nullopt, "12abc"},
        {Value(""), std::nullopt, std::nullopt, ""},
        {Value(7), 7, 7.0, "7"},
        {Value(3.0), 3, 3.0, "3"},
        {Value(1.25), 1, 1.25, "1.25"},
        {Value(true), 1, 1.0, "1"},
        {Value(), std::nullopt, std::nullopt, std::nullopt},
        {Value(Value::Array{}), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.integerLenient(), c.integer) << c.value.toJsonText();
        EXPECT_EQ(c.value.numberLenient(), c.number) << c.value.toJsonText();
        EXPECT_EQ(c.value.textLenient(), c.text) << c.value.toJsonText();
    }
}

TEST(ValueTest, SubscriptBuildsDictionaries) {
    Value v;
    v["a"]["b"] = 1;
    v["c"] = "x";
    EXPECT_EQ(v.findPath("a.b")->integer(), 1);
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v.toJsonText(), R"({"a":{"b":1},"c":"x"})");
}

TEST(ValueTest, DeeplyNestedJsonIsRefusedInsteadOfExhaustingTheStack) {
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    std::string error;
    EXPECT_FALSE(platform::Value::parseJson(deep, &error).has_value());
    EXPECT_FALSE(error.empty());
    // Brackets inside texts do not count, and ordinary nesting still parses.
    const std::string quoted = "[\"" + std::string(2000, '[') + "\\\"\"]";
    EXPECT_TRUE(platform::Value::parseJson(quoted).has_value());
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(platform::Value::parseJson(fine).has_value());
}
