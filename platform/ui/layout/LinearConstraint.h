#pragma once
// A linear constraint `lhs relation rhs` with a priority from 1 to 1000; 1000 is required, anything lower
// may be given up, lower priorities first.

#include "platform/ui/layout/LinearExpression.h"

namespace platform::ui {

enum class LinearRelation { LessThanOrEqual, Equal, GreaterThanOrEqual };

namespace LayoutPriority {
inline constexpr double required = 1000;
inline constexpr double defaultHigh = 750;  // compression resistance
inline constexpr double defaultLow = 250;   // content hugging
}  // namespace LayoutPriority

struct LinearConstraint {
    // Stored as `expression relation 0`, expression = lhs - rhs.
    LinearExpression expression;
    LinearRelation relation = LinearRelation::Equal;
    double priority = LayoutPriority::required;

    LinearConstraint() = default;
    LinearConstraint(const LinearExpression& lhs, LinearRelation relation, const LinearExpression& rhs,
                     double priority = LayoutPriority::required)
        : expression(lhs - rhs), relation(relation), priority(priority) {}

    bool isRequired() const { return priority >= LayoutPriority::required; }
};

}  // namespace platform::ui
