#include "platform/ui/views/ConstraintMaker.h"

#include "LayoutTestSupport.h"

#include <algorithm>

namespace platform::ui {
namespace {

using namespace platform::ui::testing;

class ConstraintMakerTest : public ::testing::Test {
protected:
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::shared_ptr<View> view = std::make_shared<View>(Rect{5, 5, 5, 5});

    void SetUp() override { root->addSubview(view); }

    bool holds(const View& holder, const std::shared_ptr<LayoutConstraint>& constraint) {
        const auto& list = holder.constraints();
        return std::find(list.begin(), list.end(), constraint) != list.end();
    }
};

TEST_F(ConstraintMakerTest, FormsOfTheBuilderPlaceTheView) {
    auto bar = std::make_shared<View>(Rect{0, 0, 320, 65});
    root->addSubview(bar);
    struct Case {
        const char* name;
        std::function<void(ConstraintMaker&)> block;
        Rect expected;
    } cases[] = {
        {"edges", [&](ConstraintMaker& make) { make.edges().equalTo(root); }, {0, 0, 320, 568}},
        {"edges with insets",
         [&](ConstraintMaker& make) { make.edges().equalTo(root).insets(EdgeInsets{10, 20, 30, 40}); },
         {20, 10, 260, 528}},
        {"centre and fixed size",
         [&](ConstraintMaker& make) {
             make.center().equalTo(root);
             make.size().equalTo(Size{100, 50});
         },
         {110, 259, 100, 50}},
        {"below another view with side insets",
         [&](ConstraintMaker& make) {
             make.top().equalTo(ViewAttribute::bottom(bar)).offset(10);
             make.left().right().equalTo(root).inset(35);
             make.height().equalTo(40);
         },
         {35, 75, 250, 40}},
        {"numbers are offsets from the superview",
         [&](ConstraintMaker& make) {
             make.left().equalTo(10);
             make.top().equalTo(20);
             make.right().equalTo(-30);
             make.bottom().equalTo(-40);
         },
         {10, 20, 280, 508}},
        {"multiplier of the superview's bottom",
         [&](ConstraintMaker& make) {
             make.top().equalTo(ViewAttribute::bottom(root)).multipliedBy(0.6161971830985915);
             make.left().equalTo(root).offset(35);
             make.right().equalTo(root).offset(-35);
             make.height().equalTo(40);
         },
         {35, 350, 250, 40}},
        {"half the superview's width, centred above the middle",
         [&](ConstraintMaker& make) {
             make.width().equalTo(root).multipliedBy(0.5);
             make.height().equalTo(root).dividedBy(4);
             make.centerX().equalTo(root);
             make.centerY().equalTo(root).offset(-32);
         },
         {80, 181, 160, 142}},
        {"bottom above the superview's bottom, edge beyond its right",
         [&](ConstraintMaker& make) {
             make.bottom().equalTo(root).offset(-25);
             make.left().equalTo(root).offset(30);
             make.right().equalTo(root).offset(10);
             make.height().equalTo(12);
         },
         {30, 531, 300, 12}},
        {"required maximum beats a preferred width",
         [&](ConstraintMaker& make) {
             make.width().lessThanOrEqualTo(200);
             make.width().equalTo(300).priority(750);
             make.left().top().equalTo(root);
             make.height().equalTo(Size{0, 10});
         },
         {0, 0, 200, 10}},
        {"required minimum beats a low preference",
         [&](ConstraintMaker& make) {
             make.width().greaterThanOrEqualTo(100);
             make.width().equalTo(50).priorityLow();
             make.height().greaterThanOrEqualTo(ViewAttribute::width(view));
             make.height().lessThanOrEqualTo(ViewAttribute::width(view));
             make.left().greaterThanOrEqualTo(root).offset(12);
             make.top().equalTo(root);
         },
         {12, 0, 100, 100}},
        {"optional constraints resolve by priority",
         [&](ConstraintMaker& make) {
             make.left().equalTo(0);
             make.width().equalTo(10).priority(300);
             make.width().equalTo(20).priority(600);
             make.width().equalTo(30).priority(450);
             make.top().equalTo(root).offset(5);
             make.height().equalTo(ViewAttribute::width(view)).multipliedBy(2);
         },
         {0, 5, 20, 40}},
        {"centre offset from a point",
         [&](ConstraintMaker& make) {
             make.center().equalTo(Point{10, -20});
             make.size().equalTo(Size{20, 20});
         },
         {160, 254, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrame({5, 5, 5, 5});
        view->remakeConstraints(c.block);
        layOut(*root);
        expectFrame(*view, c.expected);
    }
}

TEST_F(ConstraintMakerTest, ConstraintsAreInstalledOnTheClosestCommonAncestor) {
    auto panel = std::make_shared<View>();
    root->addSubview(panel);
    auto rule = std::make_shared<View>();
    panel->addSubview(rule);
    auto made = rule->makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(0.5);
        make.top().equalTo(panel);
        make.left().equalTo(root).offset(35);
    });
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(holds(*rule, made[0]));
    EXPECT_TRUE(holds(*panel, made[1]));
    EXPECT_TRUE(holds(*root, made[2]));
    EXPECT_FALSE(rule->translatesAutoresizingMaskIntoConstraints());
    for (const auto& constraint : made) {
        EXPECT_TRUE(constraint->isActive());
        EXPECT_TRUE(constraint->isMadeByBuilder());
    }
    EXPECT_EQ(ConstraintMaker::installedConstraints(rule).size(), 3u);
    // A view in another tree: nothing installed.
    auto stranger = std::make_shared<View>();
    EXPECT_TRUE(rule->makeConstraints([&](ConstraintMaker& make) { make.left().equalTo(stranger); }).empty());
}

TEST_F(ConstraintMakerTest, ConstraintsAcrossLevelsPlaceTheDeeperView) {
    // A rule inside a panel, 35 from the screen view's edges, centred vertically in the panel.
    auto panel = std::make_shared<View>();
    root->addSubview(panel);
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(root);
        make.top().equalTo(root).offset(100);
        make.height().equalTo(80);
    });
    auto rule = std::make_shared<View>();
    panel->addSubview(rule);
    rule->makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(35);
        make.right().equalTo(root).offset(-35);
        make.centerY().equalTo(panel);
        make.height().equalTo(0.5);
    });
    layOut(*root);
    expectFrame(*panel, {0, 100, 320, 80});
    expectFrame(*rule, {35, 39.75, 250, 0.5});
}

TEST_F(ConstraintMakerTest, UpdatedConstantsMoveTheViewWithoutNewConstraints) {
    auto made = view->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(12);
        make.right().equalTo(root).offset(-10);
        make.width().equalTo(9);
        make.height().equalTo(9);
    });
    layOut(*root);
    expectFrame(*view, {301, 12, 9, 9});

    // The big arrow: top + 12 kept, new size; the right edge stays.
    auto updated = view->updateConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(15);
        make.height().equalTo(16);
    });
    ASSERT_EQ(updated.size(), 2u);
    EXPECT_EQ(updated[0], made[2]);
    EXPECT_EQ(updated[1], made[3]);
    EXPECT_EQ(ConstraintMaker::installedConstraints(view).size(), 4u);
    layOut(*root);
    expectFrame(*view, {295, 12, 15, 16});

    made[0]->setConstant(30);
    layOut(*root);
    expectFrame(*view, {295, 30, 15, 16});

    // An update with another relation adds a constraint.
    view->updateConstraints([&](ConstraintMaker& make) { make.width().lessThanOrEqualTo(12); });
    EXPECT_EQ(ConstraintMaker::installedConstraints(view).size(), 5u);

    // Remake leaves only the new ones.
    view->remakeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root); });
    EXPECT_EQ(ConstraintMaker::installedConstraints(view).size(), 4u);
    EXPECT_FALSE(made[0]->isActive());
    layOut(*root);
    expectFrame(*view, {0, 0, 320, 568});
}

TEST_F(ConstraintMakerTest, DeactivatedConstraintsNoLongerApply) {
    auto made = view->makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(root);
        make.size().equalTo(Size{50, 50});
    });
    auto wider = LayoutConstraint::constraintWithItem(view, LayoutAttribute::Width, LayoutRelation::Equal, root,
                                                      LayoutAttribute::Width, 0.5, 0);
    wider->setPriority(999);
    wider->setActive(true);
    EXPECT_TRUE(holds(*root, wider));
    made[2]->setActive(false);
    EXPECT_FALSE(made[2]->isActive());
    layOut(*root);
    expectFrame(*view, {0, 0, 160, 50});
}

}  // namespace
}  // namespace platform::ui
