/*
 * Combines expressions by concatenating term lists, so a variable may appear in several terms;
 * ConstraintSolver's row building adds such duplicates together.
 */
#include "platform/ui/layout/LinearExpression.h"

namespace platform::ui {

LinearExpression& LinearExpression::operator+=(const LinearExpression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

LinearExpression& LinearExpression::operator-=(const LinearExpression& other) {
    for (const Term& term : other.terms_) terms_.push_back({term.variable, -term.coefficient});
    constant_ -= other.constant_;
    return *this;
}

// Scaling by 0 keeps the terms with coefficient 0, which the solver skips as near zero.
LinearExpression& LinearExpression::operator*=(double factor) {
    for (Term& term : terms_) term.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

}  // namespace platform::ui
