#pragma once
// Parser of the visual format language:
//   format      ::= ("H:" | "V:")? ("|" connection)? view (connection view)* (connection "|")?
//   view        ::= "[" name ("(" predicate ("," predicate)* ")")? "]"
//   connection  ::= "" (flush) | "-" (standard spacing) | "-" simple "-" | "-(" predicate ("," predicate)* ")-"
//   simple      ::= number | metric
//   predicate   ::= ("==" | "<=" | ">=")? (number | metric | view name) ("@" (number | metric))?
// Names are [A-Za-z_][A-Za-z0-9_]*; metric names are resolved here, view names are left to the caller.
// Malformed text gives an error with its position, never an exception.

#include "platform/ui/layout/LinearConstraint.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

enum class VisualFormatOrientation { Horizontal, Vertical };

struct VisualFormatPredicate {
    LinearRelation relation = LinearRelation::Equal;
    double constant = 0;   // used when viewName is empty
    std::string viewName;  // the predicate's object is this view's width (height for V:)
    double priority = LayoutPriority::required;
    bool operator==(const VisualFormatPredicate&) const = default;
};

struct VisualFormatConnection {
    enum class Kind { Flush, Standard, Explicit };
    Kind kind = Kind::Flush;
    std::vector<VisualFormatPredicate> predicates;  // Explicit only; never names a view
    bool operator==(const VisualFormatConnection&) const = default;
};

struct VisualFormatView {
    std::string name;
    std::vector<VisualFormatPredicate> predicates;  // the view's width (height for V:)
    bool operator==(const VisualFormatView&) const = default;
};

struct ParsedVisualFormat {
    VisualFormatOrientation orientation = VisualFormatOrientation::Horizontal;
    std::optional<VisualFormatConnection> leadingSuperview;  // "|" and the connection after it
    std::vector<VisualFormatView> views;                     // at least one
    std::vector<VisualFormatConnection> connections;         // connections[i] joins views[i] and views[i + 1]
    std::optional<VisualFormatConnection> trailingSuperview; // the connection before a closing "|"
};

struct VisualFormatParseResult {
    std::optional<ParsedVisualFormat> format;
    std::string error;  // empty on success
    std::size_t errorPosition = 0;
    bool ok() const { return format.has_value(); }
};

class VisualFormatParser {
public:
    // Standard spacing: between two views, and between a view and its superview's edge.
    static constexpr double standardSpacing = 8;
    static constexpr double standardSuperviewSpacing = 20;

    static VisualFormatParseResult parse(std::string_view format, const std::map<std::string, double>& metrics = {});
};

}  // namespace platform::ui
