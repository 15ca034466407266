/*
 * Builds layout constraints from one visual format string. The parser turns the format into views,
 * the connections between them, and the superview edges; this code then resolves each view name
 * through `views`. Before it makes anything, it checks that every name is known, that the
 * alignment options run across the axis, and that each '|' has a superview. It then emits
 * constraints in a fixed order: the leading edge, each view's size predicates and its gap to the
 * next view, the trailing edge, and finally the alignment chains. Any failure returns an empty
 * vector and writes the reason to `error`.
 */
#include "platform/ui/views/VisualFormat.h"

#include "platform/ui/views/View.h"
#include "platform/ui/layout/VisualFormatParser.h"

namespace platform::ui {

namespace {

using Constraints = std::vector<std::shared_ptr<LayoutConstraint>>;

// Maps the parser's relation onto the constraint relation; Equal, and any value not named here,
// falls through to Equal.
LayoutRelation relationOf(LinearRelation relation) {
    switch (relation) {
    case LinearRelation::LessThanOrEqual: return LayoutRelation::LessThanOrEqual;
    case LinearRelation::GreaterThanOrEqual: return LayoutRelation::GreaterThanOrEqual;
    case LinearRelation::Equal: break;
    }
    return LayoutRelation::Equal;
}

// Gives every failure the same shape: the message goes to `error` only when the caller passed one,
// and the result is always an empty vector.
Constraints fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return {};
}

// The attributes one axis uses. `alignmentOptions` holds the align-all flags that run across the
// axis, because views laid out along an axis can only be aligned on the other one.
struct Axis {
    LayoutAttribute leading;
    LayoutAttribute trailing;
    LayoutAttribute size;
    unsigned alignmentOptions;  // the alignments allowed across this axis
};

// Horizontal formats accept only top, bottom and centre-Y alignment; vertical formats accept only
// the left, right, leading, trailing and centre-X ones.
const Axis horizontal{LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Width,
                      LayoutFormatAlignAllTop | LayoutFormatAlignAllBottom | LayoutFormatAlignAllCenterY};
const Axis vertical{LayoutAttribute::Top, LayoutAttribute::Bottom, LayoutAttribute::Height,
                    LayoutFormatAlignAllLeft | LayoutFormatAlignAllRight | LayoutFormatAlignAllLeading |
                        LayoutFormatAlignAllTrailing | LayoutFormatAlignAllCenterX};

// Each align-all flag paired with the attribute it aligns. The order of this table sets the order
// of the alignment constraints in the output.
const std::pair<unsigned, LayoutAttribute> alignments[] = {
    {LayoutFormatAlignAllLeft, LayoutAttribute::Left},       {LayoutFormatAlignAllRight, LayoutAttribute::Right},
    {LayoutFormatAlignAllTop, LayoutAttribute::Top},         {LayoutFormatAlignAllBottom, LayoutAttribute::Bottom},
    {LayoutFormatAlignAllLeading, LayoutAttribute::Leading}, {LayoutFormatAlignAllTrailing, LayoutAttribute::Trailing},
    {LayoutFormatAlignAllCenterX, LayoutAttribute::CenterX}, {LayoutFormatAlignAllCenterY, LayoutAttribute::CenterY},
};

// `first.attribute relation second.attribute + spacing` for each predicate of a connection.
void addSpacing(Constraints& out, const VisualFormatConnection& connection, double standard,
                const std::shared_ptr<View>& first, LayoutAttribute firstAttribute,
                const std::shared_ptr<View>& second, LayoutAttribute secondAttribute) {
    // A connection without explicit predicates becomes one Equal constraint: the given standard
    // spacing for Kind::Standard, otherwise 0 (flush).
    if (connection.kind != VisualFormatConnection::Kind::Explicit) {
        const double spacing = connection.kind == VisualFormatConnection::Kind::Standard ? standard : 0.0;
        out.push_back(LayoutConstraint::constraintWithItem(first, firstAttribute, LayoutRelation::Equal, second,
                                                           secondAttribute, 1.0, spacing));
        return;
    }
    // An explicit connection gives one constraint per predicate, each with its own relation,
    // constant and priority. For example, "-(>=10,<=30)-" yields a >= 10 constraint and a <= 30
    // constraint.
    for (const VisualFormatPredicate& predicate : connection.predicates) {
        auto constraint = LayoutConstraint::constraintWithItem(first, firstAttribute, relationOf(predicate.relation),
                                                               second, secondAttribute, 1.0, predicate.constant);
        constraint->setPriority(predicate.priority);
        out.push_back(std::move(constraint));
    }
}

}  // namespace

Constraints VisualFormat::constraints(const std::string& format, unsigned options,
                                      const std::map<std::string, double>& metrics,
                                      const std::map<std::string, std::shared_ptr<View>>& views, std::string* error) {
    // Metrics are resolved during parsing, so the code below sees only numbers.
    const VisualFormatParseResult parsed = VisualFormatParser::parse(format, metrics);
    if (!parsed.ok()) return fail(error, parsed.error + " in \"" + format + "\"");
    const ParsedVisualFormat& f = *parsed.format;
    // Any orientation other than Horizontal is treated as vertical.
    const Axis& axis = f.orientation == VisualFormatOrientation::Horizontal ? horizontal : vertical;

    auto lookUp = [&](const std::string& name) -> std::shared_ptr<View> {
        auto it = views.find(name);
        return it == views.end() ? nullptr : it->second;
    };
    std::vector<std::shared_ptr<View>> items;
    // Every view name, and every view named inside a predicate such as [a(==b)], must be in
    // `views`. Because of this check, the lookUp in the size loop below never returns null for a
    // name that was given.
    for (const VisualFormatView& view : f.views) {
        auto item = lookUp(view.name);
        if (!item) return fail(error, "Unknown view '" + view.name + "' in \"" + format + "\"");
        for (const VisualFormatPredicate& predicate : view.predicates) {
            if (!predicate.viewName.empty() && !lookUp(predicate.viewName)) {
                return fail(error, "Unknown view '" + predicate.viewName + "' in \"" + format + "\"");
            }
        }
        items.push_back(std::move(item));
    }
    const unsigned alignmentMask = LayoutFormatAlignAllLeft | LayoutFormatAlignAllRight | LayoutFormatAlignAllTop |
                                   LayoutFormatAlignAllBottom | LayoutFormatAlignAllLeading |
                                   LayoutFormatAlignAllTrailing | LayoutFormatAlignAllCenterX |
                                   LayoutFormatAlignAllCenterY;
    // Option bits outside the alignment mask are ignored. Alignment bits along the format's own
    // axis are rejected; for example, "H:" with AlignAllLeft fails because Left is not among the
    // horizontal axis's options.
    if ((options & alignmentMask & ~axis.alignmentOptions) != 0) {
        return fail(error, "Alignment options across the format's own axis in \"" + format + "\"");
    }
    std::shared_ptr<View> leadingSuperview;
    std::shared_ptr<View> trailingSuperview;
    // A '|' refers to the superview of the view beside it: the first view for the leading bar, the
    // last view for the trailing one.
    if (f.leadingSuperview && !(leadingSuperview = items.front()->superview())) {
        return fail(error, "View '" + f.views.front().name + "' has no superview for '|' in \"" + format + "\"");
    }
    if (f.trailingSuperview && !(trailingSuperview = items.back()->superview())) {
        return fail(error, "View '" + f.views.back().name + "' has no superview for '|' in \"" + format + "\"");
    }

    Constraints out;
    if (f.leadingSuperview) {
        // Gives firstView.leading = superview.leading + spacing, so a positive spacing leaves a
        // gap inside the superview's edge.
        addSpacing(out, *f.leadingSuperview, VisualFormatParser::standardSuperviewSpacing, items.front(), axis.leading,
                   leadingSuperview, axis.leading);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const VisualFormatPredicate& predicate : f.views[i].predicates) {
            const auto other = predicate.viewName.empty() ? nullptr : lookUp(predicate.viewName);
            // A predicate that names a view makes this view's size equal (or <=, >=) to that
            // view's size, and its constant is not used. One without a name compares against a
            // constant: [a(>=50)] gives a.size >= 50 with NotAnAttribute as the second item.
            auto constraint = LayoutConstraint::constraintWithItem(
                items[i], axis.size, relationOf(predicate.relation), other,
                other ? axis.size : LayoutAttribute::NotAnAttribute, 1.0, other ? 0.0 : predicate.constant);
            constraint->setPriority(predicate.priority);
            out.push_back(std::move(constraint));
        }
        // connections[i] sits between view i and view i+1. The constraint reads next.leading =
        // this.trailing + spacing, so a positive spacing is a gap.
        if (i + 1 < items.size()) {
            addSpacing(out, f.connections[i], VisualFormatParser::standardSpacing, items[i + 1], axis.leading, items[i],
                       axis.trailing);
        }
    }
    if (f.trailingSuperview) {
        // The items are swapped here (superview.trailing = last.trailing + spacing), so that a
        // positive spacing again puts the superview's edge beyond the view.
        addSpacing(out, *f.trailingSuperview, VisualFormatParser::standardSuperviewSpacing, trailingSuperview,
                   axis.trailing, items.back(), axis.trailing);
    }
    // Each selected flag chains every view to the one before it on that attribute. With n views,
    // each flag adds n - 1 constraints.
    for (const auto& [flag, attribute] : alignments) {
        if ((options & flag) == 0) continue;
        for (std::size_t i = 1; i < items.size(); ++i) {
            out.push_back(LayoutConstraint::constraintWithItem(items[i], attribute, LayoutRelation::Equal, items[i - 1],
                                                               attribute));
        }
    }
    return out;
}

// The constraint class's visual-format entry lives here, beside the parser it calls, so that constraints do not
// include the visual format that builds on them.
std::vector<std::shared_ptr<LayoutConstraint>> LayoutConstraint::constraintsWithVisualFormat(
    const std::string& format, unsigned options, const std::map<std::string, double>& metrics,
    const std::map<std::string, std::shared_ptr<View>>& views, std::string* error) {
    // Forwards the call unchanged, with the same failure contract.
    return VisualFormat::constraints(format, options, metrics, views, error);
}

}  // namespace platform::ui
