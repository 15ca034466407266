/*
 * Checks how JSON server answers map into models and client-side shapes. Each test parses a
 * literal with json(), then passes it to ModelMapper, to BaseModel's shape helpers or to
 * AnswerEnvelope, and compares what comes back. SuccessBaseModel carries code, message and
 * resultCode. RowModel is a one-field payload, used wherever a resultCode object or array element
 * has to map. Together the tests fix which inputs give a model, an empty container, a refusal or
 * an unusable answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/AnswerEnvelope.h"
#include "common/BaseModel.h"
#include "common/SuccessBaseModel.h"

using platform::Value;
using namespace platform::mapping;

namespace {

// If parsing fails, json() returns a default Value, so a malformed literal would reach the mappers
// as that default instead of stopping the test.
Value json(const char* text) { return Value::parseJson(text).value_or(Value()); }

// The smallest payload model: its property list maps the key name onto the Text field, so
// {"name":"n"} gives name == "n".
class RowModel : public BaseModel {
    PLATFORM_MODEL(RowModel, BaseModel)
public:
    Text name;
    static PropertyList properties() { return {{"name", &RowModel::name}}; }
};

}  // namespace

// resultCode keeps a string as it is and turns a number into its text (42 becomes "42"). An
// object, an array, null or a missing key leaves it empty, while code and message still map in
// every case.
TEST(SuccessBaseModel, ResultCodeHoldsTextOrNumberPayloadsOnly) {
    struct Case {
        const char* answer;
        Text resultCode;
    };
    const Case cases[] = {
        {R"({"code":100000,"message":"ok","resultCode":"done"})", "done"},
        {R"({"code":100000,"message":"ok","resultCode":42})", "42"},
        {R"({"code":100000,"message":"ok","resultCode":{"a":1}})", std::nullopt},
        {R"({"code":100000,"message":"ok","resultCode":[1]})", std::nullopt},
        {R"({"code":100000,"message":"ok","resultCode":null})", std::nullopt},
        {R"({"code":100000,"message":"ok"})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // make maps the whole answer dictionary, so code and message come from the top level and
        // are unaffected by the shape of resultCode.
        auto model = ModelMapper::make<SuccessBaseModel>(json(c.answer));
        EXPECT_EQ(model->code, 100000.0);
        EXPECT_EQ(model->message, "ok");
        EXPECT_EQ(model->resultCode, c.resultCode);
    }
    // A text code reads as its number.
    EXPECT_EQ(ModelMapper::make<SuccessBaseModel>(json(R"({"code":"100000"})"))->code, 100000.0);
}

// No top-level value that is not a dictionary yields a model: null, arrays (even arrays of
// dictionaries), strings, numbers and booleans all give the shared empty dictionary, or the empty
// array for modelList. The helper always returns a container of the kind the caller expects.
TEST(ClientShapes, MapDictionariesAndTurnEverythingElseIntoEmptyContainers) {
    const char* notObjects[] = {"null", "[]", "[{\"code\":1}]", "\"text\"", "12", "true"};
    for (const char* answer : notObjects) {
        SCOPED_TRACE(answer);
        const Value value = json(answer);
        EXPECT_EQ(BaseModel::singleModel<SuccessBaseModel>(value), BaseModel::emptyDictionary());
        EXPECT_EQ(BaseModel::payloadModel<RowModel>(value), BaseModel::emptyDictionary());
        EXPECT_EQ(BaseModel::modelList<RowModel>(value), BaseModel::emptyArray());
        EXPECT_EQ(BaseModel::passThrough(value), BaseModel::emptyDictionary());
    }
    EXPECT_TRUE(BaseModel::emptyDictionary().isDictionary());
    EXPECT_TRUE(BaseModel::emptyArray().isArray());
}

// singleModel maps the whole answer whatever its code, so 100001 still gives a model. payloadModel
// maps only resultCode, and a text resultCode gives the empty dictionary. passThrough hands a
// dictionary back unchanged.
TEST(ClientShapes, SingleAndPayloadModelsAreModelObjects) {
    const Value answer = json(R"({"code":100001,"message":"bad","resultCode":{"name":"n"}})");
    auto single = BaseModel::singleModel<SuccessBaseModel>(answer).objectAs<SuccessBaseModel>();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->code, 100001.0);
    EXPECT_EQ(single->message, "bad");
    auto payload = BaseModel::payloadModel<RowModel>(answer).objectAs<RowModel>();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->name, "n");
    EXPECT_EQ(BaseModel::payloadModel<RowModel>(json(R"({"resultCode":"text"})")), BaseModel::emptyDictionary());
    EXPECT_EQ(BaseModel::passThrough(answer), answer);
}

// modelList maps only the dictionary elements of a resultCode array and drops the rest, such as
// the 7 between two rows. With requireSuccess set, the list is empty unless code is 100000, given
// as a number or as text, and a missing code counts as failure. A resultCode object rather than an
// array gives no rows.
TEST(ClientShapes, ListsMapResultCodeArraysWithOptionalSuccessCheck) {
    struct Case {
        const char* answer;
        bool requireSuccess;
        std::size_t rows;
    };
    const Case cases[] = {
        {R"({"code":100000,"resultCode":[{"name":"a"},{"name":"b"}]})", true, 2},
        {R"({"code":"100000","resultCode":[{"name":"a"},7,{"name":"b"}]})", true, 2},
        {R"({"code":100001,"resultCode":[{"name":"a"}]})", true, 0},
        {R"({"code":100001,"resultCode":[{"name":"a"}]})", false, 1},
        {R"({"resultCode":[{"name":"a"}]})", true, 0},
        {R"({"code":100000,"resultCode":{"name":"a"}})", true, 0},
        {R"({"code":100000,"resultCode":[]})", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const Value list = BaseModel::modelList<RowModel>(json(c.answer), c.requireSuccess);
        ASSERT_TRUE(list.isArray());
        ASSERT_EQ(list.size(), c.rows);
        // Order is checked only where two rows survive, which shows that a skipped non-dictionary
        // element does not shift the rows after it.
        if (c.rows == 2) {
            EXPECT_EQ(list.array()->at(0).objectAs<RowModel>()->name, "a");
            EXPECT_EQ(list.array()->at(1).objectAs<RowModel>()->name, "b");
        }
    }
}

// The typed reading a client makes for a screen that needs success first: a payload, the server's refusal with
// its message, or an unusable answer; never more than one of them.
TEST(ClientShapes, TypedAnswersTellThePayloadARefusalAndAnUnusableAnswerApart) {
    // Kind names which one of AnswerEnvelope's three accessors should be non-null for a case; the
    // other two must be null.
    enum class Kind { Payload, Refused, Unusable };
    struct Case {
        const char* answer;
        Kind kind;
        const char* text;  // the payload's name, or the refusal's message (nullptr: none)
    };
    // The code " 1e5 " reads, after trimming, as 100000 and counts as success, while 100000.5 does
    // not. A missing code is a refusal that carries whatever message exists. Unusable covers a
    // success whose resultCode is not a dictionary or is absent, and any top-level value that is
    // not a dictionary.
    const Case cases[] = {
        {R"({"code":100000,"resultCode":{"name":"n"}})", Kind::Payload, "n"},
        {R"({"code":" 1e5 ","message":"ok","resultCode":{"name":"m"}})", Kind::Payload, "m"},
        {R"({"code":100009,"message":"稍后再来","resultCode":{"name":"n"}})", Kind::Refused, "稍后再来"},
        {R"({"code":100000.5,"resultCode":{"name":"n"}})", Kind::Refused, nullptr},
        {R"({"message":"no code"})", Kind::Refused, "no code"},
        {R"({"code":100000,"resultCode":"text"})", Kind::Unusable, nullptr},
        {R"({"code":100000})", Kind::Unusable, nullptr},
        {"null", Kind::Unusable, nullptr},
        {R"([{"code":100000}])", Kind::Unusable, nullptr},
        {R"("text")", Kind::Unusable, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // payload takes the mapper for the payload as a function pointer;
        // BaseModel::payload<RowModel> produces the RowModel that value() then points to.
        const auto answer = AnswerEnvelope::payload<RowModel>(json(c.answer), &BaseModel::payload<RowModel>);
        EXPECT_EQ(answer.value() != nullptr, c.kind == Kind::Payload);
        EXPECT_EQ(answer.refusal() != nullptr, c.kind == Kind::Refused);
        EXPECT_EQ(answer.unusableReason() != nullptr, c.kind == Kind::Unusable);
        // A null text means no message is expected. refusalMessage() must be empty in that case,
        // and it must also be empty for every kind other than Refused.
        const platform::mapping::Text expected = c.text ? platform::mapping::Text(c.text) : std::nullopt;
        if (c.kind == Kind::Payload) {
            EXPECT_EQ((*answer.value())->name, expected);
        }
        EXPECT_EQ(answer.refusalMessage(), c.kind == Kind::Refused ? expected : std::nullopt);
    }
}

// mapped needs only a dictionary, not success, so code 100001 still yields a model. dictionary
// hands a dictionary back as the value and marks anything else unusable.
TEST(ClientShapes, TypedModelAnswersShareTheirModelAndPagesKeepAnswerOrder) {
    const auto single = BaseModel::mapped<SuccessBaseModel>(json(R"({"code":100001,"message":"bad"})"));
    ASSERT_TRUE(single.value());
    const auto copy = single;
    EXPECT_EQ(*copy.value(), *single.value());  // a copy shares the model
    EXPECT_EQ((*single.value())->message, "bad");
    EXPECT_TRUE(BaseModel::mapped<SuccessBaseModel>(json("[]")).unusableReason());
    EXPECT_EQ(*BaseModel::dictionary(json(R"({"a":1})")).value(), json(R"({"a":1})"));
    EXPECT_TRUE(BaseModel::dictionary(json("7")).unusableReason());

    // page ignores code, since 100001 still yields a page. Like modelList, it drops the 3 and
    // keeps a before b; a null answer gives an empty page rather than an unusable one.
    const auto page = BaseModel::page<RowModel>(json(R"({"code":100001,"resultCode":[{"name":"a"},3,{"name":"b"}]})"));
    ASSERT_TRUE(page.value());
    ASSERT_EQ(page.value()->size(), 2u);
    EXPECT_EQ(page.value()->at(0)->name, "a");
    EXPECT_EQ(page.value()->at(1)->name, "b");
    EXPECT_TRUE(BaseModel::page<RowModel>(json("null")).value()->empty());
}
