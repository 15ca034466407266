#pragma once
// Linear expressions over solver variables: sum of coefficient x variable, plus a constant.

#include <cstdint>
#include <vector>

namespace platform::ui {

// A variable of a ConstraintSolver; only meaningful with the solver that made it.
struct LayoutVariable {
    std::uint32_t id = 0;
    bool operator==(const LayoutVariable&) const = default;
    auto operator<=>(const LayoutVariable&) const = default;
};

class LinearExpression {
public:
    struct Term {
        LayoutVariable variable;
        double coefficient;
    };

    LinearExpression() = default;
    LinearExpression(double constant) : constant_(constant) {}  // NOLINT: numbers are expressions
    LinearExpression(LayoutVariable variable, double coefficient = 1.0) {  // NOLINT
        terms_.push_back({variable, coefficient});
    }

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }

    LinearExpression& operator+=(const LinearExpression& other);
    LinearExpression& operator-=(const LinearExpression& other);
    LinearExpression& operator*=(double factor);

    friend LinearExpression operator+(LinearExpression a, const LinearExpression& b) { return a += b; }
    friend LinearExpression operator-(LinearExpression a, const LinearExpression& b) { return a -= b; }
    friend LinearExpression operator*(LinearExpression a, double factor) { return a *= factor; }
    friend LinearExpression operator*(double factor, LinearExpression a) { return a *= factor; }
    friend LinearExpression operator-(LinearExpression a) { return a *= -1.0; }

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

}  // namespace platform::ui
