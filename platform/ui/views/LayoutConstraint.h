#pragma once
// A relation between two view attributes: first.attribute1 relation multiplier x second.attribute2 + constant,
// or first.attribute1 relation constant when there is no second item (sizes only). Held by the view it is
// installed on (the closest common ancestor of its items); refers to its items weakly. The constant and the
// priority can change after installation; the layout picks the change up on its next pass.

#include "platform/foundation/Object.h"
#include "platform/ui/layout/LinearConstraint.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class View;

enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Leading,   // left (text runs left to right)
    Trailing,  // right
    Width,
    Height,
    CenterX,
    CenterY,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

// Options of the visual format: align every view of the format on an attribute across the format's axis.
enum LayoutFormatOptions : unsigned {
    LayoutFormatOptionsNone = 0,
    LayoutFormatAlignAllLeft = 1u << 1,
    LayoutFormatAlignAllRight = 1u << 2,
    LayoutFormatAlignAllTop = 1u << 3,
    LayoutFormatAlignAllBottom = 1u << 4,
    LayoutFormatAlignAllLeading = 1u << 5,
    LayoutFormatAlignAllTrailing = 1u << 6,
    LayoutFormatAlignAllCenterX = 1u << 9,
    LayoutFormatAlignAllCenterY = 1u << 10,
};

// One attribute of one view: `ViewAttribute::bottom(bar)` stands for the bar's bottom edge.
struct ViewAttribute {
    std::shared_ptr<View> view;
    LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;

    static ViewAttribute left(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Left}; }
    static ViewAttribute right(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Right}; }
    static ViewAttribute top(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Top}; }
    static ViewAttribute bottom(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Bottom}; }
    static ViewAttribute leading(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Leading}; }
    static ViewAttribute trailing(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Trailing}; }
    static ViewAttribute width(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Width}; }
    static ViewAttribute height(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::Height}; }
    static ViewAttribute centerX(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::CenterX}; }
    static ViewAttribute centerY(std::shared_ptr<View> view) { return {std::move(view), LayoutAttribute::CenterY}; }
};

class LayoutConstraint : public platform::Object {
    PLATFORM_CLASS(LayoutConstraint, Object)
public:
    // Prefer the factory; public for std::make_shared.
    LayoutConstraint(const std::shared_ptr<View>& firstItem, LayoutAttribute firstAttribute, LayoutRelation relation,
                     const std::shared_ptr<View>& secondItem, LayoutAttribute secondAttribute, double multiplier,
                     double constant);

    static std::shared_ptr<LayoutConstraint> constraintWithItem(const std::shared_ptr<View>& firstItem,
                                                                LayoutAttribute firstAttribute,
                                                                LayoutRelation relation,
                                                                const std::shared_ptr<View>& secondItem,
                                                                LayoutAttribute secondAttribute,
                                                                double multiplier = 1.0, double constant = 0.0);

    // The constraints a visual format describes (not yet installed: add them to the views' common superview).
    // `views` maps the names in the format to views, `metrics` names numbers. A malformed format, an unknown
    // name or a superview edge "|" on a view without a superview gives no constraints and, when `error` is
    // given, a description of the fault.
    static std::vector<std::shared_ptr<LayoutConstraint>> constraintsWithVisualFormat(
        const std::string& format, unsigned options, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views, std::string* error = nullptr);

    // Installs each constraint on its items' closest common ancestor / takes it off the view holding it.
    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    std::shared_ptr<View> firstItem() const { return firstItem_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    std::shared_ptr<View> secondItem() const { return secondItem_.lock(); }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    bool hasSecondItem() const { return hasSecondItem_; }
    double multiplier() const { return multiplier_; }

    double constant() const { return constant_; }
    void setConstant(double constant);
    // 1...1000; 1000 is required.
    double priority() const { return priority_; }
    void setPriority(double priority);

    // Whether a view in the items' hierarchy holds this constraint.
    bool isActive() const;
    void setActive(bool active);
    // The view holding this constraint, nullptr when none.
    std::shared_ptr<View> holder() const;
    // The closest common ancestor of the items (the first item alone when there is no second): where the
    // constraint belongs. nullptr when the items are in different trees.
    std::shared_ptr<View> installationView() const;

    // Made by the constraint builder (remakeConstraints removes only those).
    bool isMadeByBuilder() const { return madeByBuilder_; }
    void setMadeByBuilder(bool made) { madeByBuilder_ = made; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    std::string description() const;

private:
    void itemsNeedLayout() const;

    std::weak_ptr<View> firstItem_;
    LayoutAttribute firstAttribute_;
    LayoutRelation relation_;
    std::weak_ptr<View> secondItem_;
    bool hasSecondItem_;
    LayoutAttribute secondAttribute_;
    double multiplier_;
    double constant_;
    double priority_ = LayoutPriority::required;
    bool madeByBuilder_ = false;
    std::string identifier_;
};

}  // namespace platform::ui
