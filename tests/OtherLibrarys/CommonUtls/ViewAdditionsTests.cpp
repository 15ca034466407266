/*
 * Tests free helpers that remove a view's subviews by tag, by tag range or from a list, that find
 * a direct subview by tag, and that find the controller above a view. Each removal case builds a
 * fresh Tree, so no case sees another's removals. The result is read as the tags of the root's
 * remaining subviews in order, plus whether the grandchild still has a superview. In the removal
 * helpers tag 0 is spared: removing tag 0 does nothing and the range removals keep the view tagged
 * 0, while the lookup still finds it.
 */
#include "OtherLibrarys/CommonUtls/ViewAdditions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::ui::View;
using platform::ui::ViewController;

namespace {

// A parent with direct subviews tagged 0..5 and a grandchild tagged 7 under the subview tagged 2.
struct Tree {
    std::shared_ptr<View> root = std::make_shared<View>();
    std::vector<std::shared_ptr<View>> children;
    std::shared_ptr<View> grandchild = std::make_shared<View>();
    Tree() {
        for (int tag = 0; tag <= 5; ++tag) {
            children.push_back(std::make_shared<View>());
            children.back()->setTag(tag);
            root->addSubview(children.back());
        }
        grandchild->setTag(7);
        children[2]->addSubview(grandchild);
    }
    // Joins the tags of the remaining subviews. This works because tags 0 to 5 are single digits;
    // for example, "0345" means the views tagged 1 and 2 were removed.
    std::string tags() const {
        std::string s;
        for (const auto& v : root->subviews()) s += std::to_string(v->tag());
        return s;
    }
};

TEST(ViewAdditionsTest, RemovesSubviewsByTagRules) {
    struct Case {
        std::string name;
        void (*action)(Tree&);
        std::string expected;
        bool grandchildAttached;
    } cases[] = {
        {"all", [](Tree& t) { removeAllSubviews(*t.root); }, "", true},
        {"tag 0 does nothing", [](Tree& t) { removeViewWithTag(*t.root, 0); }, "012345", true},
        {"tag 3", [](Tree& t) { removeViewWithTag(*t.root, 3); }, "01245", true},
        {"a descendant's tag", [](Tree& t) { removeViewWithTag(*t.root, 7); }, "012345", false},
        {"unknown tag", [](Tree& t) { removeViewWithTag(*t.root, 9); }, "012345", true},
        {"tags in order", [](Tree& t) { removeViewWithTags(*t.root, {1, 0, 4}); }, "0235", true},
        {"less than 3 (not 0)", [](Tree& t) { removeViewWithTagLessThan(*t.root, 3); }, "0345", true},
        {"greater than 3", [](Tree& t) { removeViewWithTagGreaterThan(*t.root, 3); }, "0123", true},
        {"greater than -1 (not 0)", [](Tree& t) { removeViewWithTagGreaterThan(*t.root, -1); }, "0", true},
        {"a list", [](Tree& t) { removeSubViewArray(*t.root, {t.children[5], t.grandchild, nullptr}); }, "01234",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        c.action(tree);
        EXPECT_EQ(tree.tags(), c.expected);
        // Removing less than 3 detaches the view tagged 2, yet the grandchild stays under it and
        // still has a superview. Removing tag 7 or passing the grandchild in the list does detach
        // it.
        EXPECT_EQ(tree.grandchild->superview() != nullptr, c.grandchildAttached);
    }
}

TEST(ViewAdditionsTest, SubviewWithTagLooksAtDirectSubviewsOnly) {
    Tree tree;
    EXPECT_EQ(subviewWithTag(*tree.root, 4), tree.children[4]);
    // Tag 7 belongs to a grandchild, and only direct subviews are searched.
    EXPECT_EQ(subviewWithTag(*tree.root, 7), nullptr);
    // Unlike the removal helpers, the lookup does find the view tagged 0.
    EXPECT_EQ(subviewWithTag(*tree.root, 0), tree.children[0]);
}

TEST(ViewAdditionsTest, SelfViewControllerStartsAtTheSuperview) {
    auto controller = std::make_shared<ViewController>();
    auto screenView = controller->view();
    auto panel = std::make_shared<View>();
    auto button = std::make_shared<View>();
    screenView->addSubview(panel);
    panel->addSubview(button);
    // Both nested views resolve to the controller whose root view they sit under.
    EXPECT_EQ(selfViewController(*button), controller);
    EXPECT_EQ(selfViewController(*panel), controller);
    // The controller's own root view starts above itself.
    EXPECT_EQ(selfViewController(*screenView), nullptr);
    EXPECT_EQ(selfViewController(View()), nullptr);
}

}  // namespace
