#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Value.h"
#include "platform/mapping/Conversion.h"
#include "platform/mapping/ModelMapper.h"

using platform::Value;
using namespace platform::mapping;

namespace {

Value json(const std::string& text) { return platform::Value::parseJson(text).value_or(Value()); }

class Pic : public platform::Object, public Mappable {
    PLATFORM_MODEL(Pic, platform::Object)
public:
    Text pic;
    Text content;
    static PropertyList properties() { return {{"pic", &Pic::pic}, {"content", &Pic::content}}; }
};

class WidePic : public Pic {
    PLATFORM_MODEL(WidePic, Pic)
public:
    Number width;
    static PropertyList properties() { return {{"width", &WidePic::width}}; }
};

class Envelope : public platform::Object, public Mappable {
    PLATFORM_MODEL(Envelope, platform::Object)
public:
    Number code;
    Text message;
    static PropertyList properties() { return {{"code", &Envelope::code}, {"message", &Envelope::message}}; }
};

class Sample : public Envelope {
    PLATFORM_MODEL(Sample, Envelope)
public:
    Text text;
    Number number;
    Bool flag;
    Integer count;
    std::int64_t plainCount = 7;
    Text token;
    std::shared_ptr<Pic> cover;
    ModelArray<Pic> pics;
    ModelArray<Pic> namedPics;
    ModelArray<Pic> widePics;
    static PropertyList properties() {
        return {{"text", &Sample::text},         {"number", &Sample::number},   {"flag", &Sample::flag},
                {"count", &Sample::count},       {"plainCount", &Sample::plainCount}, {"token", &Sample::token},
                {"cover", &Sample::cover},       {"pics", &Sample::pics},       {"namedPics", &Sample::namedPics},
                {"widePics", &Sample::widePics}};
    }
    static KeyTable replacedKeyFromPropertyName() {
        return {{"token", "resultCode.token"}, {"message", "msg"}, {"count", "id"}};
    }
    static ElementClassTable objectClassInArray() {
        return {{"pics", ElementClass::of<Pic>()}, {"namedPics", "Pic"}, {"widePics", "WidePic"}};
    }
};

// Adds nothing: inherits the base's properties and tables.
class PlainSample : public Sample {
    PLATFORM_MODEL(PlainSample, Sample)
};

std::shared_ptr<Sample> sampleFrom(const std::string& text) { return ModelMapper::make<Sample>(json(text)); }

}  // namespace

TEST(ModelMapper, ConvertsEachKindOfValueByTheTable) {
    struct Case {
        const char* json;
        Text text;
        Number number;
        Bool flag;
        Integer count;
    };
    const Case cases[] = {
        {R"({"text":100000,"number":"100000","flag":"yes","id":"42"})", "100000", 100000.0, true, 42},
        {R"({"text":12.5,"number":" 12.5 ","flag":"TRUE","id":12.9})", "12.5", 12.5, true, 12},
        {R"({"text":"abc","number":3,"flag":"No","id":-3})", "abc", 3.0, false, -3},
        {R"({"text":true,"number":false,"flag":"false","id":true})", "1", 0.0, false, 1},
        {R"({"text":"","number":"1e3","flag":0,"id":"9007199254740993"})", "", 1000.0, false, 9007199254740993},
        {R"({"flag":"1","number":"2"})", std::nullopt, 2.0, true, std::nullopt},
        // Wrong kinds empty the property.
        {R"({"text":{},"number":"abc","flag":"maybe","id":[1]})", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {R"({"text":[],"number":{},"flag":[],"id":"x1"})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {R"({"number":"nan","id":1e300})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto model = std::make_shared<Sample>();
        model->text = "old";
        model->number = -1;
        model->flag = true;
        model->count = -1;
        // Keys absent from the answer keep their old value; present ones are converted or emptied.
        const Value answer = json(c.json);
        ModelMapper::fill(*model, answer);
        EXPECT_EQ(model->text, answer.find("text") ? c.text : Text("old"));
        EXPECT_EQ(model->number, answer.find("number") ? c.number : Number(-1));
        EXPECT_EQ(model->flag, answer.find("flag") ? c.flag : Bool(true));
        EXPECT_EQ(model->count, answer.find("id") ? c.count : Integer(-1));
    }
}

TEST(ModelMapper, NullAndMissingKeysLeaveThePropertyUntouched) {
    auto model = sampleFrom(R"({"text":"a","code":1,"cover":{"pic":"p"},"pics":[{"pic":"x"}],"resultCode":{"token":"t"}})");
    ModelMapper::fill(*model, json(R"({"text":null,"code":null,"cover":null,"pics":null,"resultCode":{"token":null}})"));
    ModelMapper::fill(*model, json(R"({"resultCode":"not a dictionary"})"));
    ModelMapper::fill(*model, json(R"({"other":1})"));
    EXPECT_EQ(model->text, "a");
    EXPECT_EQ(model->code, 1.0);
    ASSERT_TRUE(model->cover);
    EXPECT_EQ(model->cover->pic, "p");
    ASSERT_TRUE(model->pics);
    EXPECT_EQ(model->pics->size(), 1u);
    EXPECT_EQ(model->token, "t");
    // A wrong kind empties models and arrays too.
    ModelMapper::fill(*model, json(R"({"cover":"text","pics":{"pic":"x"}})"));
    EXPECT_FALSE(model->cover);
    EXPECT_FALSE(model->pics);
}

TEST(ModelMapper, ReadsRenamedKeysDottedPathsAndInheritedProperties) {
    auto model = sampleFrom(R"({"code":100000,"msg":"ok","message":"ignored","id":"5","resultCode":{"token":"abc"}})");
    EXPECT_EQ(Conversion::integerValue(model->code), 100000);
    EXPECT_EQ(model->message, "ok");
    EXPECT_EQ(model->count, 5);
    EXPECT_EQ(model->token, "abc");
    // The subclass without declarations of its own maps exactly like its base.
    auto plain = ModelMapper::make<PlainSample>(json(R"({"msg":"m","resultCode":{"token":"t"},"text":1})"));
    EXPECT_EQ(plain->message, "m");
    EXPECT_EQ(plain->token, "t");
    EXPECT_EQ(plain->text, "1");
    EXPECT_EQ(plain->modelDescription().entries().size(), Sample::staticModelDescription().entries().size());
}

TEST(ModelMapper, MapsNestedModelsAndArraysByClassAndByClassName) {
    auto model = sampleFrom(R"({
        "cover": {"pic": "c.png", "content": 3},
        "pics": [{"pic": "a"}, 5, "x", null, [], {"pic": "b"}],
        "namedPics": [{"pic": "n", "content": "caption"}],
        "widePics": [{"pic": "w", "width": "320"}]})");
    ASSERT_TRUE(model->cover);
    EXPECT_EQ(model->cover->pic, "c.png");
    EXPECT_EQ(model->cover->content, "3");
    ASSERT_TRUE(model->pics);
    ASSERT_EQ(model->pics->size(), 2u);  // only dictionaries become elements, in order
    EXPECT_EQ((*model->pics)[0]->pic, "a");
    EXPECT_EQ((*model->pics)[1]->pic, "b");
    ASSERT_TRUE(model->namedPics);
    ASSERT_EQ(model->namedPics->size(), 1u);
    EXPECT_EQ((*model->namedPics)[0]->content, "caption");
    ASSERT_TRUE(model->widePics);
    ASSERT_EQ(model->widePics->size(), 1u);
    auto wide = std::dynamic_pointer_cast<WidePic>((*model->widePics)[0]);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pic, "w");
    EXPECT_EQ(wide->width, 320.0);
    // An empty answer array gives an empty array, an absent one none.
    auto empty = sampleFrom(R"({"pics": []})");
    ASSERT_TRUE(empty->pics);
    EXPECT_TRUE(empty->pics->empty());
    EXPECT_FALSE(empty->namedPics);
}

TEST(ModelMapper, ElementClassNamesThatAreUnknownOrUnrelatedGiveNoElements) {
    class Odd : public platform::Object, public Mappable {
        PLATFORM_MODEL(Odd, platform::Object)
    public:
        ModelArray<Pic> unknown;
        ModelArray<Pic> unrelated;
        static PropertyList properties() { return {{"unknown", &Odd::unknown}, {"unrelated", &Odd::unrelated}}; }
        static ElementClassTable objectClassInArray() { return {{"unknown", "NoSuchClass"}, {"unrelated", "Envelope"}}; }
    };
    auto odd = ModelMapper::make<Odd>(json(R"({"unknown":[{"pic":"a"}],"unrelated":[{"pic":"b"}]})"));
    ASSERT_TRUE(odd->unknown);
    EXPECT_TRUE(odd->unknown->empty());
    ASSERT_TRUE(odd->unrelated);
    EXPECT_TRUE(odd->unrelated->empty());
}

TEST(ModelMapper, MakesModelsByRegisteredClassName) {
    auto object = ModelMapper::make("WidePic", json(R"({"pic":"p","width":2})"));
    auto wide = std::dynamic_pointer_cast<WidePic>(object);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pic, "p");
    EXPECT_EQ(wide->width, 2.0);
    EXPECT_EQ(ModelMapper::make("NoSuchClass", json("{}")), nullptr);
}

TEST(ModelMapper, TurnsModelsBackIntoDictionaries) {
    auto model = sampleFrom(R"({"code":100000,"msg":"ok","number":2.5,"flag":true,"cover":{"pic":"c"},
                                "pics":[{"pic":"a","content":"x"}]})");
    const Value all = ModelMapper::toValue(*model);
    EXPECT_EQ(*all.find("code"), Value(100000));
    EXPECT_TRUE(all.find("code")->isInteger());
    EXPECT_EQ(*all.find("message"), Value("ok"));  // by property name, not by answer key
    EXPECT_EQ(*all.find("number"), Value(2.5));
    EXPECT_EQ(*all.find("flag"), Value(true));
    EXPECT_TRUE(all.find("text")->isNull());
    EXPECT_EQ(*all.find("plainCount"), Value(7));
    EXPECT_EQ(*all.findPath("cover.pic"), Value("c"));
    ASSERT_TRUE(all.find("pics")->isArray());
    EXPECT_EQ(*all.find("pics")->array()->at(0).find("content"), Value("x"));
    // Own-class scope leaves out what the bases declare.
    const Value own = ModelMapper::toValue(*model, PropertyScope::OwnClass);
    EXPECT_EQ(own.find("code"), nullptr);
    EXPECT_NE(own.find("token"), nullptr);
    // Round trip through the dictionary form.
    auto again = ModelMapper::make<Pic>(*all.find("cover"));
    EXPECT_EQ(again->pic, "c");
}

TEST(ModelMapper, NeverFailsOnAnyInput) {
    const char* inputs[] = {"null", "[]", "[{}]", "\"text\"", "12", "true", "{}",
                            R"({"cover":[],"pics":"x","widePics":[1,[2],{"width":{}}],"resultCode":[]})",
                            R"({"cover":{"pic":{"a":1},"content":[null]},"code":"1e400","id":"-99999999999999999999"})"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        auto model = sampleFrom(input);
        ASSERT_TRUE(model);
        ModelMapper::toValue(*model);
    }
    // Deep nesting stops at the depth guard instead of exhausting the stack.
    class Node : public platform::Object, public Mappable {
        PLATFORM_MODEL(Node, platform::Object)
    public:
        std::shared_ptr<Node> next;
        static PropertyList properties() { return {{"next", &Node::next}}; }
    };
    std::string deep;
    for (int i = 0; i < 500; ++i) deep += R"({"next":)";
    deep += "{}";
    for (int i = 0; i < 500; ++i) deep += "}";
    auto node = ModelMapper::make<Node>(json(deep));
    int depth = 0;
    for (auto n = node; n; n = n->next) ++depth;
    EXPECT_LE(depth, kMaxModelDepth + 1);
    EXPECT_GT(depth, 10);
    // A cycle of models turns into a finite dictionary.
    node->next = node;
    EXPECT_TRUE(ModelMapper::toValue(*node).isDictionary());
    node->next = nullptr;
}

TEST(Conversion, IntegerValueOfTextReadsLeadingDigits) {
    struct Case {
        Text text;
        std::int64_t expected;
    };
    const Case cases[] = {{"100000", 100000}, {" -42abc", -42}, {"+7", 7}, {"abc", 0}, {"", 0}, {std::nullopt, 0},
                          {"12.9", 12}, {"99999999999999999999", INT64_MAX}, {"-99999999999999999999", INT64_MIN}};
    for (const auto& c : cases) EXPECT_EQ(Conversion::integerValue(c.text), c.expected) << c.text.value_or("none");
    EXPECT_EQ(Conversion::integerValue(Number(100000.0)), 100000);
    EXPECT_EQ(Conversion::integerValue(Number()), 0);
    EXPECT_EQ(Conversion::integerValue(Number(-2.7)), -2);
}
