#include <gtest/gtest.h>

#include <string>

#include "common/BaseModel.h"
#include "common/SuccessBaseModel.h"

using platform::Value;
using namespace platform::mapping;

namespace {

Value json(const char* text) { return Value::parseJson(text).value_or(Value()); }

class RowModel : public BaseModel {
    PLATFORM_MODEL(RowModel, BaseModel)
public:
    Text name;
    static PropertyList properties() { return {{"name", &RowModel::name}}; }
};

}  // namespace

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
        auto model = ModelMapper::make<SuccessBaseModel>(json(c.answer));
        EXPECT_EQ(model->code, 100000.0);
        EXPECT_EQ(model->message, "ok");
        EXPECT_EQ(model->resultCode, c.resultCode);
    }
    // A text code reads as its number.
    EXPECT_EQ(ModelMapper::make<SuccessBaseModel>(json(R"({"code":"100000"})"))->code, 100000.0);
}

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
        if (c.rows == 2) {
            EXPECT_EQ(list.array()->at(0).objectAs<RowModel>()->name, "a");
            EXPECT_EQ(list.array()->at(1).objectAs<RowModel>()->name, "b");
        }
    }
}
