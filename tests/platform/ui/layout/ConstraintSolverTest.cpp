#include "platform/ui/layout/ConstraintSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::ui {
namespace {

using R = LinearRelation;

class ConstraintSolverTest : public ::testing::Test {
protected:
    ConstraintSolver solver;
    void add(const LinearExpression& lhs, R relation, const LinearExpression& rhs,
             double priority = LayoutPriority::required) {
        EXPECT_TRUE(solver.addConstraint(LinearConstraint(lhs, relation, rhs, priority)).has_value());
    }
};

TEST_F(ConstraintSolverTest, ChainOfEqualitiesPlacesEveryVariable) {
    // |-20-[a(60)]-8-[b(==a)]-20-| in a 320 wide superview.
    auto aLeft = solver.addVariable("a.left"), aWidth = solver.addVariable("a.width");
    auto bLeft = solver.addVariable("b.left"), bWidth = solver.addVariable("b.width");
    add(aLeft, R::Equal, 20);
    add(aWidth, R::Equal, 60);
    add(bLeft, R::Equal, LinearExpression(aLeft) + aWidth + 8);
    add(bWidth, R::Equal, aWidth);
    EXPECT_DOUBLE_EQ(solver.value(aLeft), 20);
    EXPECT_DOUBLE_EQ(solver.value(bLeft), 88);
    EXPECT_DOUBLE_EQ(solver.value(bWidth), 60);
}

TEST_F(ConstraintSolverTest, WidthFollowsFromBothEdges) {
    auto left = solver.addVariable(), width = solver.addVariable();
    add(left, R::Equal, 60);
    add(LinearExpression(left) + width, R::Equal, 320 - 60);
    EXPECT_DOUBLE_EQ(solver.value(width), 200);
}

TEST_F(ConstraintSolverTest, HigherPriorityWinsOverLowerAndRequiredOverBoth) {
    struct Case {
        double first, second;  // priorities of x == 10 and x == 50
        double expected;
    } cases[] = {{250, 750, 50}, {750, 250, 10}, {1000, 999, 10}, {1, 1000, 50}, {749, 751, 50}};
    for (const Case& c : cases) {
        ConstraintSolver s;
        auto x = s.addVariable();
        ASSERT_TRUE(s.addConstraint({x, R::Equal, 10, c.first}));
        ASSERT_TRUE(s.addConstraint({x, R::Equal, 50, c.second}));
        EXPECT_DOUBLE_EQ(s.value(x), c.expected) << c.first << " vs " << c.second;
    }
}

TEST_F(ConstraintSolverTest, InequalitiesBoundOptionalValues) {
    struct Case {
        R relation;
        double bound, wish, expected;
    } cases[] = {{R::GreaterThanOrEqual, 100, 40, 100},
                 {R::GreaterThanOrEqual, 100, 140, 140},
                 {R::LessThanOrEqual, 100, 140, 100},
                 {R::LessThanOrEqual, 100, 40, 40}};
    for (const Case& c : cases) {
        ConstraintSolver s;
        auto x = s.addVariable();
        ASSERT_TRUE(s.addConstraint({x, c.relation, c.bound}));
        ASSERT_TRUE(s.addConstraint({x, R::Equal, c.wish, 500}));
        EXPECT_DOUBLE_EQ(s.value(x), c.expected);
    }
}

TEST_F(ConstraintSolverTest, HuggingAndCompressionAroundAnIntrinsicWidth) {
    // A label 80 wide by content between two edges 200 apart: compression (750) beats a 251 wish to be
    // narrower, a required width beats both.
    auto width = solver.addVariable();
    add(width, R::GreaterThanOrEqual, 80, 750);
    add(width, R::LessThanOrEqual, 80, 250);
    add(width, R::Equal, 200, 251);
    EXPECT_DOUBLE_EQ(solver.value(width), 200);  // 251 beats hugging 250

    ConstraintSolver s;
    auto w = s.addVariable();
    ASSERT_TRUE(s.addConstraint({w, R::GreaterThanOrEqual, 80, 750}));
    ASSERT_TRUE(s.addConstraint({w, R::Equal, 30, 500}));
    EXPECT_DOUBLE_EQ(s.value(w), 80);
}

TEST_F(ConstraintSolverTest, MultiplierScalesTheOtherSide) {
    auto height = solver.addVariable(), top = solver.addVariable();
    add(height, R::Equal, 568);
    add(top, R::Equal, LinearExpression(height) * 0.6161971830985915);
    EXPECT_NEAR(solver.value(top), 350, 1e-9);
}

TEST_F(ConstraintSolverTest, ConflictingRequiredConstraintIsRefusedAndLeavesTheSolutionAlone) {
    auto x = solver.addVariable(), y = solver.addVariable();
    add(x, R::Equal, 10);
    add(y, R::GreaterThanOrEqual, LinearExpression(x) + 5);
    add(y, R::Equal, 100, 500);
    EXPECT_FALSE(solver.addConstraint({x, R::Equal, 20}));
    EXPECT_FALSE(solver.addConstraint({y, R::LessThanOrEqual, LinearExpression(x)}));
    EXPECT_EQ(solver.constraintCount(), 3u);
    EXPECT_DOUBLE_EQ(solver.value(x), 10);
    EXPECT_DOUBLE_EQ(solver.value(y), 100);
}

TEST_F(ConstraintSolverTest, RemovingAConstraintReleasesItsEffect) {
    auto x = solver.addVariable();
    add(x, R::Equal, 5, 100);
    auto strong = solver.addConstraint({x, R::Equal, 30, 900});
    ASSERT_TRUE(strong);
    EXPECT_DOUBLE_EQ(solver.value(x), 30);
    EXPECT_TRUE(solver.removeConstraint(*strong));
    EXPECT_FALSE(solver.removeConstraint(*strong));
    EXPECT_DOUBLE_EQ(solver.value(x), 5);

    auto required = solver.addConstraint({x, R::LessThanOrEqual, 2});
    ASSERT_TRUE(required);
    EXPECT_DOUBLE_EQ(solver.value(x), 2);
    solver.removeConstraint(*required);
    EXPECT_DOUBLE_EQ(solver.value(x), 5);
}

TEST_F(ConstraintSolverTest, NonFiniteNumbersAreRefused) {
    auto x = solver.addVariable();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(solver.addConstraint({x, R::Equal, inf}));
    EXPECT_FALSE(solver.addConstraint({LinearExpression(x, std::nan("")), R::Equal, 1}));
    EXPECT_FALSE(solver.addConstraint({LayoutVariable{99}, R::Equal, 1}));
    EXPECT_EQ(solver.constraintCount(), 0u);
}

TEST_F(ConstraintSolverTest, RedundantRequiredEqualitiesAreAccepted) {
    auto x = solver.addVariable(), y = solver.addVariable();
    add(x, R::Equal, y);
    add(y, R::Equal, 7);
    add(x, R::Equal, 7);
    EXPECT_DOUBLE_EQ(solver.value(x), 7);
}

}  // namespace
}  // namespace platform::ui
