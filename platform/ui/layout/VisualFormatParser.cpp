/*
 * Turns one visual-format string into a ParsedVisualFormat and resolves metric names against the
 * given map as it goes. VisualFormatParser::parse builds a one-shot Parser over the text. Its run
 * calls parseFormat, which walks the text left to right through parseView, parseConnection,
 * parsePredicateList, parsePredicate, parseNumber and parseName, and all of them advance the
 * shared cursor pos_. Each step returns false on failure once fail has recorded the message and
 * the position. That false travels straight back up, so run reports only the first error and no
 * partial result. No whitespace is skipped anywhere, so " [a]" or "[a] -[b]" fails.
 */
#include "platform/ui/layout/VisualFormatParser.h"

#include <charconv>
#include <cmath>

namespace platform::ui {

namespace {

// These tests are ASCII-only: bytes of any other encoding never start or continue a name.
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive-descent parser over one format text; the first failure is kept and stops parsing.
class Parser {
public:
    Parser(std::string_view text, const std::map<std::string, double>& metrics) : text_(text), metrics_(metrics) {}

    VisualFormatParseResult run() {
        VisualFormatParseResult result;
        ParsedVisualFormat format;
        if (parseFormat(format)) {
            result.format = std::move(format);
        } else {
            result.error = error_;
            result.errorPosition = errorPosition_;
        }
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Returns '\0' past the end, which matches none of the characters the grammar looks for, so
    // lookahead needs no bounds check.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    bool accept(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // Keeps only the first message and its position, and always returns false, so callers can
    // write "return fail(...)".
    bool fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message) + " at position " + std::to_string(pos_);
            errorPosition_ = pos_;
        }
        return false;
    }
    bool expect(char c, const char* what) {
        if (accept(c)) return true;
        return fail(std::string("Expected ") + what);
    }

    bool parseFormat(ParsedVisualFormat& format) {
        // The prefix counts only with its colon; without it the orientation keeps its Horizontal
        // default.
        if ((peek() == 'H' || peek() == 'V') && peek(1) == ':') {
            format.orientation = peek() == 'H' ? VisualFormatOrientation::Horizontal : VisualFormatOrientation::Vertical;
            pos_ += 2;
        }
        if (accept('|')) {
            VisualFormatConnection connection;
            if (!parseConnection(connection)) return false;
            format.leadingSuperview = std::move(connection);
        }
        // A trace for "[a]-[b]|": view a is read; '-' before '[' gives a Standard connection,
        // which is pushed; view b is read; no '-' gives a Flush connection; '|' then makes that
        // Flush the trailingSuperview.
        for (;;) {
            VisualFormatView view;
            if (!parseView(view)) return false;
            format.views.push_back(std::move(view));
            // Text that ends right after a view is complete, with no trailing superview and no
            // dangling connection.
            if (atEnd()) return true;
            VisualFormatConnection connection;
            if (!parseConnection(connection)) return false;
            if (accept('|')) {
                format.trailingSuperview = std::move(connection);
                if (!atEnd()) return fail("Unexpected text after the closing '|'");
                return true;
            }
            // A connection must be followed by another view or by the closing '|'.
            if (peek() != '[') return fail("Expected a view '[' or '|'");
            format.connections.push_back(std::move(connection));
        }
    }

    // Parses what stands between two views (or a view and "|"); stops before the next '[' or '|'.
    bool parseConnection(VisualFormatConnection& connection) {
        // No '-' consumes nothing and means Flush, so "[a][b]" joins the two views with no space
        // between them.
        if (!accept('-')) {
            connection.kind = VisualFormatConnection::Kind::Flush;
            return true;
        }
        // A single '-' directly before '[' or '|' stands for standard spacing; the '-' is not
        // doubled.
        if (peek() == '[' || peek() == '|') {
            connection.kind = VisualFormatConnection::Kind::Standard;
            return true;
        }
        connection.kind = VisualFormatConnection::Kind::Explicit;
        if (accept('(')) {
            // Names inside "-( )-" must be metrics, since viewsAllowed is false.
            if (!parsePredicateList(connection.predicates, false)) return false;
        } else {
            VisualFormatPredicate predicate;
            // The simple form takes no relation and no sign: "-10-" gives one predicate of 10 with
            // the struct's default relation and priority.
            if (isDigit(peek()) || peek() == '.') {
                if (!parseNumber(predicate.constant, false)) return false;
            } else if (isNameStart(peek())) {
                const std::string name = parseName();
                if (!lookUpMetric(name, predicate.constant)) return false;
            } else {
                return fail("Expected a number, a metric name or '('");
            }
            connection.predicates.push_back(std::move(predicate));
        }
        return expect('-', "'-' after the spacing");
    }

    bool parseView(VisualFormatView& view) {
        if (!expect('[', "a view '['")) return false;
        // The name must follow '[' directly; "[]" or "[ a]" fails here.
        if (!isNameStart(peek())) return fail("Expected a view name");
        view.name = parseName();
        if (accept('(')) {
            if (!parsePredicateList(view.predicates, true)) return false;
        }
        return expect(']', "']' after the view");
    }

    // After '(' up to and including ')'.
    bool parsePredicateList(std::vector<VisualFormatPredicate>& predicates, bool viewsAllowed) {
        // At least one predicate is required, and commas separate them, so "()" and "(,)" fail
        // inside parsePredicate.
        do {
            VisualFormatPredicate predicate;
            if (!parsePredicate(predicate, viewsAllowed)) return false;
            predicates.push_back(std::move(predicate));
        } while (accept(','));
        return expect(')', "')' or ','");
    }

    bool parsePredicate(VisualFormatPredicate& predicate, bool viewsAllowed) {
        // Only the two-character operators count; with none, the relation stays Equal.
        if ((peek() == '=' || peek() == '<' || peek() == '>') && peek(1) == '=') {
            predicate.relation = peek() == '=' ? LinearRelation::Equal
                                 : peek() == '<' ? LinearRelation::LessThanOrEqual
                                                 : LinearRelation::GreaterThanOrEqual;
            pos_ += 2;
        }
        // Unlike a connection's simple spacing, a predicate constant may carry a sign, so "(-5)"
        // reads as -5.
        if (isDigit(peek()) || peek() == '.' || peek() == '-' || peek() == '+') {
            if (!parseNumber(predicate.constant, true)) return false;
        } else if (isNameStart(peek())) {
            const std::size_t start = pos_;
            std::string name = parseName();
            // Metric names win over view names: a view named like a metric is read as that
            // metric's constant.
            if (metrics_.count(name) != 0) {
                if (!lookUpMetric(name, predicate.constant)) return false;
            } else if (viewsAllowed) {
                predicate.viewName = std::move(name);
            } else {
                // Rewinds to the start of the name so the error position points at it, not past
                // it.
                pos_ = start;
                return fail("Unknown metric '" + name + "'");
            }
        } else {
            return fail("Expected a number, a metric or a view name");
        }
        // The priority takes a number or a metric but no sign.
        if (accept('@')) {
            const std::size_t start = pos_;
            double priority = 0;
            if (isNameStart(peek())) {
                const std::string name = parseName();
                if (!lookUpMetric(name, priority)) return false;
            } else if (!parseNumber(priority, false)) {
                return false;
            }
            // Written as a negated range so that every value outside (0, required] fails; "@0"
            // fails and its error points at the '0' after '@'.
            if (!(priority > 0 && priority <= LayoutPriority::required)) {
                pos_ = start;
                return fail("Priority must be greater than 0 and at most 1000");
            }
            predicate.priority = priority;
        }
        return true;
    }

    // Returns an empty string when the cursor is not on a name character; callers check
    // isNameStart first.
    std::string parseName() {
        const std::size_t start = pos_;
        while (!atEnd() && isNameChar(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Called just after `name` was read; an error points at the name.
    bool lookUpMetric(const std::string& name, double& value) {
        auto it = metrics_.find(name);
        const bool known = it != metrics_.end();
        // A metric holding an infinity or NaN is rejected like an unknown name, so no non-finite
        // constant or priority reaches the result.
        if (known && std::isfinite(it->second)) {
            value = it->second;
            return true;
        }
        // Relies on the name having just been read, so stepping back by its length lands on its
        // first character.
        pos_ -= name.size();
        return fail(known ? "Metric '" + name + "' is not a finite number" : "Unknown metric '" + name + "'");
    }

    // Digits with an optional fraction; a sign only where the grammar allows one.
    bool parseNumber(double& value, bool signAllowed) {
        // start includes any sign, so every error rewinds to the sign.
        const std::size_t start = pos_;
        bool negative = false;
        if (signAllowed && (peek() == '-' || peek() == '+')) {
            negative = peek() == '-';
            ++pos_;
        }
        const std::size_t digits = pos_;
        while (isDigit(peek())) ++pos_;
        if (accept('.')) {
            while (isDigit(peek())) ++pos_;
        }
        // The sign is kept out of the text given to from_chars and applied afterwards.
        const std::string_view number = text_.substr(digits, pos_ - digits);
        // A lone "." has no digits and is rejected; ".5" and "5." both pass, as in "+.5" parsed to
        // 0.5.
        if (number.empty() || number == ".") {
            pos_ = start;
            return fail("Expected a number");
        }
        double parsed = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        // A value too large for a double, such as a few hundred digits, makes from_chars report
        // out of range and fails here.
        if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed)) {
            pos_ = start;
            return fail("Number out of range");
        }
        value = negative ? -parsed : parsed;
        return true;
    }

    // Only a view of the caller's text is held; names are copied into std::string, so the result
    // does not refer back into the text.
    std::string_view text_;
    const std::map<std::string, double>& metrics_;
    std::size_t pos_ = 0;
    // While this is empty, no failure has been recorded yet.
    std::string error_;
    std::size_t errorPosition_ = 0;
};

}  // namespace

// A fresh Parser per call keeps calls independent; the metrics map is only read.
VisualFormatParseResult VisualFormatParser::parse(std::string_view format, const std::map<std::string, double>& metrics) {
    return Parser(format, metrics).run();
}

}  // namespace platform::ui
