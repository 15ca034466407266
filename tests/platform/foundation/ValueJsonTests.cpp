// JSON decoding details that the answers rely on.

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"

using platform::Value;

TEST(ValueJsonTest, DecodingEdgeCases) {
    const struct {
        const char* text;
        std::optional<Value> expected;
    } cases[] = {
        {R"({"a":1,"a":2})", Value(Value::Dictionary{{"a", Value(2)}})},  // the later duplicate wins
        {"18446744073709551615", Value(18446744073709551615.0)},           // beyond int64: a real number
        {"9223372036854775807", Value(9223372036854775807LL)},
        {"-0.5", Value(-0.5)},
        {R"([[],{},[{"k":[null]}]])",
         Value(Value::Array{Value::Array{}, Value::Dictionary{},
                            Value::Array{Value::Dictionary{{"k", Value::Array{Value()}}}}})},
        {"{} x", std::nullopt},
        {"[1,]", std::nullopt},
        {"\"\xff\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = Value::parseJson(c.text);
        EXPECT_EQ(decoded.has_value(), c.expected.has_value()) << c.text;
        if (decoded && c.expected) {
            EXPECT_EQ(*decoded, *c.expected) << c.text;
            EXPECT_EQ(decoded->kind(), c.expected->kind()) << c.text;
        }
    }
}
