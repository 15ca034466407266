#pragma once
// An incremental Cassowary solver: linear equalities and inequalities over real variables, required ones
// always held and optional ones (priority below 1000) satisfied as far as they can be, a higher priority
// winning over any lower one it conflicts with. Variables are unrestricted in sign.

#include "platform/ui/layout/LinearConstraint.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ConstraintSolver {
public:
    using Handle = std::uint32_t;

    ConstraintSolver() = default;

    LayoutVariable addVariable(std::string name = {});
    const std::string& name(LayoutVariable variable) const;

    // nullopt when the constraint cannot be added: a required constraint that conflicts with the required
    // constraints already held, or non-finite numbers. The solver is unchanged then.
    std::optional<Handle> addConstraint(const LinearConstraint& constraint);
    // False for an unknown handle.
    bool removeConstraint(Handle handle);
    bool hasConstraint(Handle handle) const { return constraints_.count(handle) != 0; }
    std::size_t constraintCount() const { return constraints_.size(); }

    // The variable's value in the current solution (0 for a variable no constraint pins).
    double value(LayoutVariable variable) const;

    // The weight an optional constraint's error carries in the objective.
    static double weight(double priority);

private:
    enum class SymbolType : std::uint8_t { Invalid, External, Slack, Error, Dummy };
    struct Symbol {
        std::uint32_t id = 0;
        SymbolType type = SymbolType::Invalid;
        bool valid() const { return type != SymbolType::Invalid; }
        bool operator<(const Symbol& other) const { return id < other.id; }
        bool operator==(const Symbol& other) const { return id == other.id; }
    };
    // constant + sum(coefficient x symbol); a basic row reads `basic = row`.
    struct Row {
        std::map<Symbol, double> cells;
        double constant = 0;

        void add(double value) { constant += value; }
        void insert(const Symbol& symbol, double coefficient);
        void insert(const Row& other, double coefficient);
        void remove(const Symbol& symbol) { cells.erase(symbol); }
        void reverseSign();
        void solveFor(const Symbol& symbol);
        void solveFor(const Symbol& lhs, const Symbol& rhs);
        double coefficientFor(const Symbol& symbol) const;
        void substitute(const Symbol& symbol, const Row& row);
    };
    struct Tag {
        Symbol marker;
        Symbol other;
        double weight = 0;
    };

    Symbol newSymbol(SymbolType type);
    Symbol variableSymbol(LayoutVariable variable);
    Row createRow(const LinearConstraint& constraint, Tag& tag);
    static Symbol chooseSubject(const Row& row, const Tag& tag);
    static bool allDummies(const Row& row);
    bool addWithArtificialVariable(const Row& row);
    void substitute(const Symbol& symbol, const Row& row);
    bool optimize(Row& objective);
    static Symbol enteringSymbol(const Row& objective);
    static Symbol anyPivotableSymbol(const Row& row);
    std::map<Symbol, Row>::iterator leavingRow(const Symbol& entering);
    std::map<Symbol, Row>::iterator markerLeavingRow(const Symbol& marker);
    void removeMarkerEffects(const Symbol& marker, double weight);

    std::uint32_t nextSymbolId_ = 1;
    Handle nextHandle_ = 1;
    std::vector<std::string> variableNames_;
    std::map<std::uint32_t, Symbol> variableSymbols_;  // variable id -> external symbol
    std::map<Handle, Tag> constraints_;
    std::map<Symbol, Row> rows_;
    Row objective_;
    Row* artificial_ = nullptr;  // set only while addWithArtificialVariable runs
};

}  // namespace platform::ui
