// Models to dictionaries (own-class properties only) and back to models of a class named by text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/mapping/ModelDescription.h"
#include "platform/mapping/ModelMapper.h"

using platform::Value;
using namespace platform::mapping;

namespace {

// A model with a single text property. It appears both as a single nested object (cover) and as an
// element of a model array (pics), so conversion is exercised for both shapes.
class UtilsPicModel : public platform::Object, public Mappable {
    PLATFORM_MODEL(UtilsPicModel, platform::Object)
public:
    Text pic;
    static PropertyList properties() { return {{"pic", &UtilsPicModel::pic}}; }
};

// Declares `code`. The tests expect it to be absent from a subclass's dictionary, because only the
// property list of the object's own class is used.
class UtilsBaseModel : public platform::Object, public Mappable {
    PLATFORM_MODEL(UtilsBaseModel, platform::Object)
public:
    Number code;
    static PropertyList properties() { return {{"code", &UtilsBaseModel::code}}; }
};

// Lists five properties of its own. With `code` inherited and left out, its dictionaries hold 5
// entries rather than 6.
class UtilsShopModel : public UtilsBaseModel {
    PLATFORM_MODEL(UtilsShopModel, UtilsBaseModel)
public:
    Text name;
    Number count;
    Bool open;
    std::shared_ptr<UtilsPicModel> cover;
    ModelArray<UtilsPicModel> pics;
    static PropertyList properties() {
        return {{"name", &UtilsShopModel::name},   {"count", &UtilsShopModel::count},
                {"open", &UtilsShopModel::open},   {"cover", &UtilsShopModel::cover},
                {"pics", &UtilsShopModel::pics}};
    }
};

// Builds a fully filled shop. `code` is set on the base part so that its absence shows after
// conversion, and the cover and the one-element pics array give nested models to convert.
std::shared_ptr<UtilsShopModel> shop(const std::string& name) {
    auto s = std::make_shared<UtilsShopModel>();
    s->code = 100000;
    s->name = name;
    s->count = 3;
    s->open = true;
    s->cover = std::make_shared<UtilsPicModel>();
    s->cover->pic = "c.png";
    auto p = std::make_shared<UtilsPicModel>();
    p->pic = "p.png";
    s->pics = std::vector<std::shared_ptr<UtilsPicModel>>{p};
    return s;
}

TEST(ModelConversionTest, ObjectDataHoldsOwnPropertiesWithNullForNone) {
    auto s = shop("a");
    // The emptied count must still appear, as a null entry, so the dictionary keeps all 5 keys.
    s->count.reset();
    const Value::Dictionary data = CommUtls::getObjectData(s);
    EXPECT_EQ(data.size(), 5u);
    EXPECT_EQ(data.count("code"), 0u);  // declared by the base class
    EXPECT_EQ(data.at("name"), Value("a"));
    EXPECT_TRUE(data.at("count").isNull());
    EXPECT_EQ(data.at("open"), Value(true));
    EXPECT_EQ(*data.at("cover").find("pic"), Value("c.png"));
    ASSERT_TRUE(data.at("pics").isArray());
    EXPECT_EQ(*(*data.at("pics").array())[0].find("pic"), Value("p.png"));
    // A plain Object has no property list, so its dictionary is empty, just as it is for a null
    // pointer.
    EXPECT_TRUE(CommUtls::getObjectData(std::make_shared<platform::Object>()).empty());
    EXPECT_TRUE(CommUtls::getObjectData(nullptr).empty());
}

TEST(ModelConversionTest, RoundTripThroughDictionariesKeepsOwnProperties) {
    const ModelConversion::ObjectArray models = {shop("a"), shop("b")};
    const Value::Array dictionaries = CommUtls::modelConversion(models);
    ASSERT_EQ(dictionaries.size(), 2u);
    EXPECT_EQ(*dictionaries[1].find("name"), Value("b"));

    // Naming the class as text builds fresh instances. They differ in identity from the originals,
    // yet their own-property dictionaries compare equal.
    const auto copies = CommUtls::modelConversion(models, "UtilsShopModel");
    ASSERT_EQ(copies.size(), 2u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        auto copy = std::dynamic_pointer_cast<UtilsShopModel>(copies[i]);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, models[i]);
        EXPECT_EQ(CommUtls::getObjectData(copy), CommUtls::getObjectData(models[i]));
        // `code` is not restored on the copies because it was never written into the dictionaries.
        EXPECT_FALSE(copy->code);  // inherited properties are not carried
    }
    // An unknown class name yields an empty array, not default-built objects.
    EXPECT_TRUE(CommUtls::modelConversion(models, "NoSuchModel").empty());
}

TEST(ModelConversionTest, InternalValuesConvertObjectsInsideContainers) {
    EXPECT_EQ(CommUtls::getObjectInternal(Value("t")), Value("t"));
    EXPECT_EQ(CommUtls::getObjectInternal(Value(2.5)), Value(2.5));
    EXPECT_TRUE(CommUtls::getObjectInternal(Value()).isNull());
    // A dictionary holding an array that mixes a model object with a number. The model must come
    // out as a dictionary while the number stays as it is.
    const Value nested(Value::Dictionary{
        {"list", Value(Value::Array{Value(std::static_pointer_cast<platform::Object>(shop("x"))), Value(1)})}});
    const Value out = CommUtls::getObjectInternal(nested);
    const Value::Array& list = *out.find("list")->array();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*list[0].find("name"), Value("x"));
    EXPECT_EQ(list[1], Value(1));
}

TEST(ModelConversionTest, InitPropertySetsOwnPropertiesThatArePresent) {
    auto s = std::make_shared<UtilsShopModel>();
    s->count = 9;
    // The entries mix a plain value, a null, an inherited key, the text "yes" for a Bool and an
    // unknown key. Only name and open change, and the same pointer comes back.
    const auto same = CommUtls::initPropertyWithClass(
        s, {{"name", "n"}, {"count", nullptr}, {"code", 5}, {"open", "yes"}, {"other", 1}});
    EXPECT_EQ(same, s);
    EXPECT_EQ(s->name, "n");
    EXPECT_EQ(s->count, 9);     // a null entry leaves the property
    EXPECT_FALSE(s->code);      // not declared by the object's own class
    EXPECT_EQ(s->open, true);
    auto plain = std::make_shared<platform::Object>();
    // An object without properties, and a null pointer, both come back unchanged as the same
    // pointer.
    EXPECT_EQ(CommUtls::initPropertyWithClass(plain, {{"name", "n"}}), plain);
    EXPECT_EQ(CommUtls::initPropertyWithClass(nullptr, {{"name", "n"}}), nullptr);
}

}  // namespace
