#include "platform/ui/views/VisualFormat.h"

#include "LayoutTestSupport.h"

namespace platform::ui {
namespace {

using namespace platform::ui::testing;
using Views = std::map<std::string, std::shared_ptr<View>>;

class VisualFormatTest : public ::testing::Test {
protected:
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});

    void add(const std::string& format, const Views& views, const std::map<std::string, double>& metrics = {},
             unsigned options = 0) {
        std::string error;
        auto constraints = LayoutConstraint::constraintsWithVisualFormat(format, options, metrics, views, &error);
        ASSERT_FALSE(constraints.empty()) << format << ": " << error;
        EXPECT_TRUE(error.empty());
        root->addConstraints(constraints);
    }
};

TEST_F(VisualFormatTest, NavigationBarFormatsPlaceButtonsAndTitle) {
    auto bar = addConstrainedView(root);
    bar->setFrame({0, 0, 320, 65});
    bar->setTranslatesAutoresizingMaskIntoConstraints(true);  // placed by its frame here
    Views views;
    for (const char* name : {"_backGroundImgeView", "_titleLabel", "_leftButton", "_rightButton", "_rightLabel",
                             "_leftLabel"}) {
        views[name] = addConstrainedView(bar);
    }
    const char* formats[] = {
        "H:|-0-[_backGroundImgeView]-0-|", "V:|-0-[_backGroundImgeView]-0-|",
        "H:|-60.0-[_titleLabel]-60.0-|",   "V:|-20.0-[_titleLabel]-0-|",
        "H:|-0-[_leftLabel(60.0)]",        "V:|-20.0-[_leftLabel]-0-|",
        "H:|-0-[_leftButton(60.0)]",       "V:|-20.0-[_leftButton]-0-|",
        "H:[_rightLabel(60.0)]-0-|",       "V:|-20.0-[_rightLabel]-0-|",
        "H:[_rightButton(60.0)]-0-|",      "V:|-20.0-[_rightButton]-0-|",
    };
    for (const char* format : formats) {
        std::string error;
        auto constraints = LayoutConstraint::constraintsWithVisualFormat(format, 0, {}, views, &error);
        ASSERT_FALSE(constraints.empty()) << error;
        bar->addConstraints(constraints);
    }
    layOut(*root);
    expectFrame(*views["_backGroundImgeView"], {0, 0, 320, 65});
    expectFrame(*views["_titleLabel"], {60, 20, 200, 45});
    expectFrame(*views["_leftButton"], {0, 20, 60, 45});
    expectFrame(*views["_leftLabel"], {0, 20, 60, 45});
    expectFrame(*views["_rightButton"], {260, 20, 60, 45});
    expectFrame(*views["_rightLabel"], {260, 20, 60, 45});
}

TEST_F(VisualFormatTest, FormsOfTheLanguageLayOutAsWritten) {
    struct Case {
        std::vector<std::string> formats;
        Rect a, b;
    } cases[] = {
        // standard spacings: 20 to the edges, 8 between views
        {{"H:|-[a(50)]-[b]-|", "V:|[a(44)]", "V:|[b(==a)]"}, {20, 0, 50, 44}, {78, 0, 222, 44}},
        // explicit spacing and a view's size equal to another's
        {{"H:|-10-[a]-8-[b(==a)]-10-|", "V:|-margin-[a(30)]", "V:[b(30)]-margin-|"}, {10, 15.5, 146, 30}, {164, 522.5, 146, 30}},
        // flush views and a named metric as the size
        {{"H:|[a(width)][b(width)]", "V:|[a(10)]", "V:|[b(10)]"}, {0, 0, 62.5, 10}, {62.5, 0, 62.5, 10}},
        // inequalities: the optional width gives way to the required minimum spacings
        {{"H:|-(>=20)-[a(400@750)]-(>=20)-|", "V:[a(20)]-0-|", "H:|[b(10)]", "V:|[b(<=60,>=60)]"},
         {20, 548, 280, 20}, {0, 0, 10, 60}},
    };
    for (const Case& c : cases) {
        root = std::make_shared<View>(Rect{0, 0, 320, 568});
        auto a = addConstrainedView(root);
        auto b = addConstrainedView(root);
        for (const auto& format : c.formats) add(format, {{"a", a}, {"b", b}}, {{"margin", 15.5}, {"width", 62.5}});
        layOut(*root);
        SCOPED_TRACE(c.formats.front());
        expectFrame(*a, c.a);
        expectFrame(*b, c.b);
    }
}

TEST_F(VisualFormatTest, ConstraintsReadAsTheFormatSays) {
    auto label = addConstrainedView(root);
    auto constraints = LayoutConstraint::constraintsWithVisualFormat("H:[_rightLabel(60.0@500)]-(>=5)-|", 0, {},
                                                                     {{"_rightLabel", label}});
    ASSERT_EQ(constraints.size(), 2u);
    const auto& width = *constraints[0];
    EXPECT_EQ(width.firstItem(), label);
    EXPECT_EQ(width.firstAttribute(), LayoutAttribute::Width);
    EXPECT_FALSE(width.hasSecondItem());
    EXPECT_EQ(width.constant(), 60);
    EXPECT_EQ(width.priority(), 500);
    const auto& edge = *constraints[1];
    EXPECT_EQ(edge.firstItem(), root);
    EXPECT_EQ(edge.firstAttribute(), LayoutAttribute::Trailing);
    EXPECT_EQ(edge.relation(), LayoutRelation::GreaterThanOrEqual);
    EXPECT_EQ(edge.secondItem(), label);
    EXPECT_EQ(edge.secondAttribute(), LayoutAttribute::Trailing);
    EXPECT_EQ(edge.constant(), 5);
    EXPECT_FALSE(edge.isActive());
}

TEST_F(VisualFormatTest, AlignmentOptionsAlignEveryViewAcrossTheAxis) {
    auto a = addConstrainedView(root);
    auto b = addConstrainedView(root);
    add("H:|-[a(40)]-[b(40)]", {{"a", a}, {"b", b}}, {}, LayoutFormatAlignAllCenterY);
    add("V:|-100-[a(40)]", {{"a", a}});
    add("V:[b(20)]", {{"b", b}});
    layOut(*root);
    expectFrame(*b, {68, 110, 40, 20});
}

TEST_F(VisualFormatTest, FaultsGiveNoConstraintsAndSayWhy) {
    auto a = addConstrainedView(root);
    auto orphan = std::make_shared<View>();
    struct Case {
        std::string format;
        Views views;
        unsigned options;
        std::string mentions;
    } cases[] = {
        {"H:|-0-[a", {{"a", a}}, 0, "position 8"},
        {"H:|-0-[b]", {{"a", a}}, 0, "'b'"},
        {"H:[a(==c)]", {{"a", a}}, 0, "'c'"},
        {"H:|-m-[a]", {{"a", a}}, 0, "'m'"},
        {"H:|-0-[o]", {{"o", orphan}}, 0, "superview"},
        {"H:[o]-0-|", {{"o", orphan}}, 0, "superview"},
        {"H:[a]", {{"a", nullptr}}, 0, "'a'"},
        {"H:[a]-[b]", {{"a", a}, {"b", a}}, LayoutFormatAlignAllLeft, "Alignment"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(LayoutConstraint::constraintsWithVisualFormat(c.format, c.options, {}, c.views, &error).empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.format << ": " << error;
        EXPECT_TRUE(LayoutConstraint::constraintsWithVisualFormat(c.format, c.options, {}, c.views).empty());
    }
    // A view outside any tree is fine without edges.
    EXPECT_EQ(LayoutConstraint::constraintsWithVisualFormat("H:[o(10)]", 0, {}, {{"o", orphan}}).size(), 1u);
}

}  // namespace
}  // namespace platform::ui
