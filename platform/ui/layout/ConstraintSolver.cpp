/*
 * Solves by the simplex method: rows_ maps each basic symbol to a Row giving it in terms of
 * parametric symbols, and objective_ sums the weighted error symbols of optional constraints.
 * addConstraint builds a row with createRow, makes a chosen subject basic or falls back to
 * addWithArtificialVariable, then re-optimises. removeConstraint takes the constraint's weights
 * out of the objective and pivots its marker out. Every pivot goes through substitute, which keeps
 * basic symbols out of all other rows.
 */
#include "platform/ui/layout/ConstraintSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {

namespace {

// Magnitudes below this count as zero, so round-off leftovers are dropped instead of pivoted on.
constexpr double epsilon = 1.0e-8;

bool nearZero(double value) { return std::fabs(value) < epsilon; }

}  // namespace

// Examples: 250 weighs about 46, 750 weighs 100000 and 999 about 4.6 million.
double ConstraintSolver::weight(double priority) {
    // Every 150 steps of priority weigh ten times more: 250 (hugging) < 750 (compression) < 999 by far.
    const double p = std::clamp(priority, 1.0, 999.0);
    return std::pow(10.0, p / 150.0);
}

// ---- Row ----

void ConstraintSolver::Row::insert(const Symbol& symbol, double coefficient) {
    // A coefficient that cancels to near zero, or arrives that small, erases the cell, so the
    // cells that remain hold non-negligible values.
    auto [it, inserted] = cells.try_emplace(symbol, coefficient);
    if (!inserted) it->second += coefficient;
    if (nearZero(it->second)) cells.erase(it);
}

void ConstraintSolver::Row::insert(const Row& other, double coefficient) {
    constant += other.constant * coefficient;
    for (const auto& [symbol, value] : other.cells) insert(symbol, value * coefficient);
}

void ConstraintSolver::Row::reverseSign() {
    constant = -constant;
    for (auto& cell : cells) cell.second = -cell.second;
}

// Rewrites 0 = c + a*symbol + rest as symbol = -c/a - rest/a, and the symbol must be present.
// Example: 0 = 6 + 2s + 4x gives s = -3 - 2x.
void ConstraintSolver::Row::solveFor(const Symbol& symbol) {
    auto it = cells.find(symbol);
    const double coefficient = -1.0 / it->second;
    cells.erase(it);
    constant *= coefficient;
    for (auto& cell : cells) cell.second *= coefficient;
}

// Turns lhs = row into 0 = row - lhs and solves for rhs. This is the pivot that swaps lhs out of
// the basis and rhs in.
void ConstraintSolver::Row::solveFor(const Symbol& lhs, const Symbol& rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

double ConstraintSolver::Row::coefficientFor(const Symbol& symbol) const {
    auto it = cells.find(symbol);
    return it == cells.end() ? 0.0 : it->second;
}

void ConstraintSolver::Row::substitute(const Symbol& symbol, const Row& row) {
    auto it = cells.find(symbol);
    if (it == cells.end()) return;
    const double coefficient = it->second;
    cells.erase(it);
    insert(row, coefficient);
}

// ---- Solver ----

LayoutVariable ConstraintSolver::addVariable(std::string name) {
    variableNames_.push_back(std::move(name));
    return LayoutVariable{static_cast<std::uint32_t>(variableNames_.size() - 1)};
}

const std::string& ConstraintSolver::name(LayoutVariable variable) const {
    static const std::string unknown;
    return variable.id < variableNames_.size() ? variableNames_[variable.id] : unknown;
}

ConstraintSolver::Symbol ConstraintSolver::newSymbol(SymbolType type) { return Symbol{nextSymbolId_++, type}; }

ConstraintSolver::Symbol ConstraintSolver::variableSymbol(LayoutVariable variable) {
    auto it = variableSymbols_.find(variable.id);
    if (it != variableSymbols_.end()) return it->second;
    Symbol symbol = newSymbol(SymbolType::External);
    variableSymbols_.emplace(variable.id, symbol);
    return symbol;
}

double ConstraintSolver::value(LayoutVariable variable) const {
    auto it = variableSymbols_.find(variable.id);
    if (it == variableSymbols_.end()) return 0.0;
    auto row = rows_.find(it->second);
    return row == rows_.end() ? 0.0 : row->second.constant;
}

std::optional<ConstraintSolver::Handle> ConstraintSolver::addConstraint(const LinearConstraint& constraint) {
    if (!std::isfinite(constraint.expression.constant()) || std::isnan(constraint.priority)) return std::nullopt;
    for (const auto& term : constraint.expression.terms()) {
        if (!std::isfinite(term.coefficient) || term.variable.id >= variableNames_.size()) return std::nullopt;
    }

    Tag tag;
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);
    // Example: x == x + 5 cancels x, leaving constant -5 and the dummy; the sign flip makes the
    // constant 5, which is rejected.
    if (!subject.valid() && allDummies(row)) {
        // Only required constraints are all dummies: 0 == constant.
        if (!nearZero(row.constant)) return std::nullopt;
        subject = tag.marker;
    }
    if (!subject.valid()) {
        if (!addWithArtificialVariable(row)) {
            optimize(objective_);
            return std::nullopt;
        }
    } else {
        // The subject must be eliminated from every other row and the objective before its own row
        // is stored.
        row.solveFor(subject);
        substitute(subject, row);
        rows_[subject] = std::move(row);
    }
    const Handle handle = nextHandle_++;
    constraints_.emplace(handle, tag);
    optimize(objective_);
    return handle;
}

ConstraintSolver::Row ConstraintSolver::createRow(const LinearConstraint& constraint, Tag& tag) {
    Row row;
    row.constant = constraint.expression.constant();
    // Basic variables are replaced by their rows, so the new row mentions only parametric symbols.
    for (const auto& term : constraint.expression.terms()) {
        if (nearZero(term.coefficient)) continue;
        const Symbol symbol = variableSymbol(term.variable);
        auto basic = rows_.find(symbol);
        if (basic != rows_.end()) {
            row.insert(basic->second, term.coefficient);
        } else {
            row.insert(symbol, term.coefficient);
        }
    }

    const bool required = constraint.isRequired();
    const double weight = required ? 0.0 : ConstraintSolver::weight(constraint.priority);
    tag.weight = weight;
    // For <=, the row reads expression + slack = 0 with slack >= 0, and an optional one adds
    // -error, so error measures the overshoot. For >=, both signs flip.
    switch (constraint.relation) {
    case LinearRelation::LessThanOrEqual:
    case LinearRelation::GreaterThanOrEqual: {
        const double coefficient = constraint.relation == LinearRelation::LessThanOrEqual ? 1.0 : -1.0;
        const Symbol slack = newSymbol(SymbolType::Slack);
        tag.marker = slack;
        row.insert(slack, coefficient);
        if (!required) {
            const Symbol error = newSymbol(SymbolType::Error);
            tag.other = error;
            row.insert(error, -coefficient);
            objective_.insert(error, weight);
        }
        break;
    }
    // An optional equality reads expression = plus - minus with both weighted, so the objective
    // charges the absolute error. A required one gets a dummy, which never enters the basis, so
    // the equality stays exact and the dummy marks it for removal.
    case LinearRelation::Equal:
        if (!required) {
            const Symbol plus = newSymbol(SymbolType::Error);
            const Symbol minus = newSymbol(SymbolType::Error);
            tag.marker = plus;
            tag.other = minus;
            row.insert(plus, -1.0);
            row.insert(minus, 1.0);
            objective_.insert(plus, weight);
            objective_.insert(minus, weight);
        } else {
            const Symbol dummy = newSymbol(SymbolType::Dummy);
            tag.marker = dummy;
            row.insert(dummy, 1.0);
        }
        break;
    }
    // With c >= 0, a subject chosen for its negative coefficient a gets constant -c/a >= 0, which
    // keeps restricted basic symbols feasible.
    if (row.constant < 0.0) row.reverseSign();
    return row;
}

ConstraintSolver::Symbol ConstraintSolver::chooseSubject(const Row& row, const Tag& tag) {
    for (const auto& cell : row.cells) {
        // External symbols come first because they are unrestricted in sign.
        if (cell.first.type == SymbolType::External) return cell.first;
    }
    for (const Symbol& symbol : {tag.marker, tag.other}) {
        if ((symbol.type == SymbolType::Slack || symbol.type == SymbolType::Error) &&
            row.coefficientFor(symbol) < 0.0) {
            return symbol;
        }
    }
    return Symbol{};
}

bool ConstraintSolver::allDummies(const Row& row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const auto& cell) { return cell.first.type == SymbolType::Dummy; });
}

// The row goes in as basic for a Slack-typed symbol, so leavingRow treats it as restricted. A copy
// of the row is the objective, and substitute keeps it current through artificial_.
bool ConstraintSolver::addWithArtificialVariable(const Row& row) {
    // Minimise an artificial variable standing for the row; the row is satisfiable when it reaches zero.
    const Symbol artificialSymbol = newSymbol(SymbolType::Slack);
    rows_[artificialSymbol] = row;
    Row artificial = row;
    artificial_ = &artificial;
    optimize(artificial);
    artificial_ = nullptr;
    const bool success = nearZero(artificial.constant);

    auto it = rows_.find(artificialSymbol);
    if (it != rows_.end()) {
        Row basic = std::move(it->second);
        rows_.erase(it);
        // Unsatisfiable: the artificial variable is still basic and appears nowhere else, so dropping its
        // row leaves exactly the constraints held before.
        if (!success) return false;
        // An empty row means the artificial symbol is exactly zero, so no symbol must pivot in for
        // it.
        if (basic.cells.empty()) return true;
        const Symbol entering = anyPivotableSymbol(basic);
        if (!entering.valid()) return false;
        basic.solveFor(artificialSymbol, entering);
        substitute(entering, basic);
        rows_[entering] = std::move(basic);
    }
    // Now parametric at zero, the artificial symbol can be erased everywhere without changing any
    // value.
    for (auto& entry : rows_) entry.second.remove(artificialSymbol);
    objective_.remove(artificialSymbol);
    return success;
}

// Missing any of these, the artificial objective included, would leave a reference to a symbol
// that is now basic.
void ConstraintSolver::substitute(const Symbol& symbol, const Row& row) {
    for (auto& entry : rows_) entry.second.substitute(symbol, row);
    objective_.substitute(symbol, row);
    if (artificial_ != nullptr) artificial_->substitute(symbol, row);
}

// Pivots until no symbol lowers the objective, returning true at the optimum and false when no row
// can leave or the limit is hit. Example: 10 rows and 4 objective cells allow 1700 pivots.
bool ConstraintSolver::optimize(Row& objective) {
    // A generous bound on pivots keeps a degenerate cycle from hanging layout.
    const std::size_t limit = 1000 + 50 * (rows_.size() + objective.cells.size());
    for (std::size_t step = 0; step < limit; ++step) {
        const Symbol entering = enteringSymbol(objective);
        if (!entering.valid()) return true;
        auto it = leavingRow(entering);
        if (it == rows_.end()) return false;  // unbounded: cannot happen with non-negative errors
        const Symbol leaving = it->first;
        Row row = std::move(it->second);
        rows_.erase(it);
        row.solveFor(leaving, entering);
        substitute(entering, row);
        rows_[entering] = std::move(row);
    }
    return false;
}

// Picks the lowest-id non-dummy symbol whose increase lowers the objective; skipping dummies keeps
// required equalities exact.
ConstraintSolver::Symbol ConstraintSolver::enteringSymbol(const Row& objective) {
    for (const auto& cell : objective.cells) {
        if (cell.first.type != SymbolType::Dummy && cell.second < 0.0) return cell.first;
    }
    return Symbol{};
}

ConstraintSolver::Symbol ConstraintSolver::anyPivotableSymbol(const Row& row) {
    for (const auto& cell : row.cells) {
        if (cell.first.type == SymbolType::Slack || cell.first.type == SymbolType::Error) return cell.first;
    }
    return Symbol{};
}

// Runs the minimum ratio test over restricted rows: a row b = c + a*e with a < 0 hits zero at e =
// -c/a. Example: s1 = 4 - 2e and s2 = 3 - e give 2 and 3, so s1 leaves, and ties keep the lower
// id.
std::map<ConstraintSolver::Symbol, ConstraintSolver::Row>::iterator ConstraintSolver::leavingRow(
    const Symbol& entering) {
    double ratio = std::numeric_limits<double>::max();
    auto found = rows_.end();
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        if (it->first.type == SymbolType::External) continue;
        const double coefficient = it->second.coefficientFor(entering);
        if (coefficient < 0.0) {
            const double candidate = -it->second.constant / coefficient;
            if (candidate < ratio) {
                ratio = candidate;
                found = it;
            }
        }
    }
    return found;
}

// Picks a row to pivot the marker into. It takes a restricted row with a negative coefficient by
// least ratio, else one with a positive coefficient by least ratio, else the last external row
// holding the marker, and returns end if no row holds it.
std::map<ConstraintSolver::Symbol, ConstraintSolver::Row>::iterator ConstraintSolver::markerLeavingRow(
    const Symbol& marker) {
    const double max = std::numeric_limits<double>::max();
    double r1 = max;
    double r2 = max;
    auto first = rows_.end();
    auto second = rows_.end();
    auto third = rows_.end();
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        const double coefficient = it->second.coefficientFor(marker);
        if (coefficient == 0.0) continue;
        if (it->first.type == SymbolType::External) {
            third = it;
        } else if (coefficient < 0.0) {
            const double r = -it->second.constant / coefficient;
            if (r < r1) {
                r1 = r;
                first = it;
            }
        } else {
            const double r = it->second.constant / coefficient;
            if (r < r2) {
                r2 = r;
                second = it;
            }
        }
    }
    if (first != rows_.end()) return first;
    if (second != rows_.end()) return second;
    return third;
}

// A basic error appears in the objective through its row, so weight times that row is subtracted;
// otherwise the cell itself is.
void ConstraintSolver::removeMarkerEffects(const Symbol& marker, double weight) {
    auto it = rows_.find(marker);
    if (it != rows_.end()) {
        objective_.insert(it->second, -weight);
    } else {
        objective_.insert(marker, -weight);
    }
}

bool ConstraintSolver::removeConstraint(Handle handle) {
    auto found = constraints_.find(handle);
    if (found == constraints_.end()) return false;
    const Tag tag = found->second;
    constraints_.erase(found);

    if (tag.marker.type == SymbolType::Error) removeMarkerEffects(tag.marker, tag.weight);
    if (tag.other.type == SymbolType::Error) removeMarkerEffects(tag.other, tag.weight);

    // A basic marker's row is dropped. Otherwise the marker is first pivoted into a row and that
    // row is discarded, which removes the constraint's equation.
    auto it = rows_.find(tag.marker);
    if (it != rows_.end()) {
        rows_.erase(it);
    } else {
        it = markerLeavingRow(tag.marker);
        if (it != rows_.end()) {
            const Symbol leaving = it->first;
            Row row = std::move(it->second);
            rows_.erase(it);
            row.solveFor(leaving, tag.marker);
            substitute(tag.marker, row);
        }
    }
    // Without this constraint the optional ones may reach a lower error, so the objective is
    // minimised again.
    optimize(objective_);
    return true;
}

}  // namespace platform::ui
