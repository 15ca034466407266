// The text a screen shows for a server's refusal: the message when it holds something visible, the busy tip when
// it is missing, not a text or blank.

#include "common/ServerMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::Value;

// The busy tip that every missing, empty, blank or non-text message must turn into; each case
// below is compared against it.
constexpr const char* kBusy = "系统繁忙,稍后再试";

TEST(ServerMessage, MappedMessageWithVisibleTextIsShownAsItCame) {
    // Visible text comes back exactly as sent. The padded account message keeps its spaces, and a
    // leading ideographic space stays in front of the hint, because only all-blank text is
    // replaced.
    for (const std::string text : {"密码错误", "  账号不存在  ", "x", "\u3000提示"})
        EXPECT_EQ(ServerMessage::tipText(std::optional<std::string>(text)), text);
}

TEST(ServerMessage, MissingEmptyOrBlankMappedMessageGivesTheBusyTip) {
    EXPECT_EQ(ServerMessage::tipText(std::optional<std::string>()), kBusy);
    // Blank here covers ASCII whitespace as well as the ideographic space and the no-break space.
    // A message made only of these gives the busy tip, just like an absent one.
    for (const std::string text : {"", " ", "\t\n\r ", "\u3000\u3000", "\u00a0\n"})
        EXPECT_EQ(ServerMessage::tipText(std::optional<std::string>(text)), kBusy) << text;
}

TEST(ServerMessage, AnswerMessageCountsOnlyWhenItIsAVisibleText) {
    struct Case {
        Value answer;
        std::string shown;
    };
    const auto answer = [](Value message) {
        Value::Dictionary d;
        d["code"] = Value(std::int64_t{100001});
        d["message"] = std::move(message);
        return Value(std::move(d));
    };
    Value::Dictionary noMessage;
    noMessage["code"] = Value(std::int64_t{100001});
    // Only a string under "message" inside a dictionary answer is shown. Null, a number, an array,
    // a dictionary, a missing key, or an answer that is not a dictionary at all each give the busy
    // tip.
    const Case cases[] = {
        {answer(Value(std::string("余额不足"))), "余额不足"},
        {answer(Value(std::string())), kBusy},
        {answer(Value(std::string("  \n"))), kBusy},
        {answer(Value()), kBusy},
        {answer(Value(std::int64_t{5})), kBusy},
        {answer(Value(Value::Array{})), kBusy},
        {answer(Value(Value::Dictionary{})), kBusy},
        {Value(std::move(noMessage)), kBusy},
        {Value(Value::Array{}), kBusy},
        {Value(std::string("message")), kBusy},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerMessage::tipText(c.answer), c.shown);
}

}  // namespace
