#pragma once
// Builder of constraints for one view, used through View::makeConstraints / updateConstraints /
// remakeConstraints:
//
//   view->makeConstraints([&](ConstraintMaker& make) {
//       make.top().equalTo(ViewAttribute::bottom(bar)).offset(10);
//       make.left().right().equalTo(superview).inset(35);
//       make.height().equalTo(40);
//       make.centerX().equalTo(superview).multipliedBy(0.5).priority(750);
//   });
//
// An attribute made equal to a number is a fixed size for width/height and an offset from the superview's same
// attribute for edges and centres. A view as the target means its same attribute. Each constraint is installed
// on the closest common ancestor of its two views (the view itself for a fixed size); building turns the view's
// translatesAutoresizingMaskIntoConstraints off.

#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/views/LayoutConstraint.h"

#include <memory>
#include <vector>

namespace platform::ui {

class View;

class ConstraintMaker {
public:
    // One or more attributes of the view with one relation to one target.
    class Description {
    public:
        // Adds attributes: make.left().right().equalTo(...).
        Description& left() { return add(LayoutAttribute::Left); }
        Description& right() { return add(LayoutAttribute::Right); }
        Description& top() { return add(LayoutAttribute::Top); }
        Description& bottom() { return add(LayoutAttribute::Bottom); }
        Description& leading() { return add(LayoutAttribute::Leading); }
        Description& trailing() { return add(LayoutAttribute::Trailing); }
        Description& width() { return add(LayoutAttribute::Width); }
        Description& height() { return add(LayoutAttribute::Height); }
        Description& centerX() { return add(LayoutAttribute::CenterX); }
        Description& centerY() { return add(LayoutAttribute::CenterY); }
        Description& edges();   // top, left, bottom, right
        Description& size();    // width, height
        Description& center();  // centerX, centerY

        Description& equalTo(const std::shared_ptr<View>& view) { return relate(LayoutRelation::Equal, view); }
        Description& equalTo(const ViewAttribute& attribute) { return relate(LayoutRelation::Equal, attribute); }
        Description& equalTo(double value) { return relate(LayoutRelation::Equal, value); }
        Description& equalTo(Size size) { return relate(LayoutRelation::Equal, size); }
        Description& equalTo(Point point) { return relate(LayoutRelation::Equal, point); }
        Description& greaterThanOrEqualTo(const std::shared_ptr<View>& view) {
            return relate(LayoutRelation::GreaterThanOrEqual, view);
        }
        Description& greaterThanOrEqualTo(const ViewAttribute& attribute) {
            return relate(LayoutRelation::GreaterThanOrEqual, attribute);
        }
        Description& greaterThanOrEqualTo(double value) { return relate(LayoutRelation::GreaterThanOrEqual, value); }
        Description& greaterThanOrEqualTo(Size size) { return relate(LayoutRelation::GreaterThanOrEqual, size); }
        Description& lessThanOrEqualTo(const std::shared_ptr<View>& view) {
            return relate(LayoutRelation::LessThanOrEqual, view);
        }
        Description& lessThanOrEqualTo(const ViewAttribute& attribute) {
            return relate(LayoutRelation::LessThanOrEqual, attribute);
        }
        Description& lessThanOrEqualTo(double value) { return relate(LayoutRelation::LessThanOrEqual, value); }
        Description& lessThanOrEqualTo(Size size) { return relate(LayoutRelation::LessThanOrEqual, size); }

        // The same constant for every attribute.
        Description& offset(double value);
        // Edges move inwards: + for left/leading/top, - for right/trailing/bottom; sizes and centres unchanged.
        Description& inset(double value) { return insets(EdgeInsets{value, value, value, value}); }
        Description& insets(EdgeInsets insets);
        Description& sizeOffset(Size offset);
        Description& centerOffset(Point offset);
        Description& multipliedBy(double multiplier);
        Description& dividedBy(double divisor);
        Description& priority(double priority);
        Description& priorityLow() { return priority(LayoutPriority::defaultLow); }
        Description& priorityHigh() { return priority(LayoutPriority::defaultHigh); }

    private:
        friend class ConstraintMaker;
        enum class TargetKind { None, View, Attribute, Value, Size, Point };

        Description& add(LayoutAttribute attribute);
        Description& relate(LayoutRelation relation, const std::shared_ptr<View>& view);
        Description& relate(LayoutRelation relation, const ViewAttribute& attribute);
        Description& relate(LayoutRelation relation, double value);
        Description& relate(LayoutRelation relation, Size size);
        Description& relate(LayoutRelation relation, Point point);
        Description& setRelation(LayoutRelation relation, TargetKind kind);
        double constantFor(LayoutAttribute attribute) const;

        std::vector<LayoutAttribute> attributes_;
        LayoutRelation relation_ = LayoutRelation::Equal;
        TargetKind target_ = TargetKind::None;
        std::shared_ptr<View> targetView_;
        LayoutAttribute targetAttribute_ = LayoutAttribute::NotAnAttribute;
        double value_ = 0;
        Size sizeValue_;
        Point pointValue_;
        // Constants: offset for all, or per attribute from insets/size/centre offsets.
        bool hasInsets_ = false;
        EdgeInsets insets_;
        Size sizeOffset_;
        Point centerOffset_;
        double offset_ = 0;
        double multiplier_ = 1;
        double priority_ = LayoutPriority::required;
    };

    enum class Mode { Make, Update, Remake };

    explicit ConstraintMaker(std::shared_ptr<View> view);
    ConstraintMaker(const ConstraintMaker&) = delete;
    ConstraintMaker& operator=(const ConstraintMaker&) = delete;

    Description& left() { return describe().left(); }
    Description& right() { return describe().right(); }
    Description& top() { return describe().top(); }
    Description& bottom() { return describe().bottom(); }
    Description& leading() { return describe().leading(); }
    Description& trailing() { return describe().trailing(); }
    Description& width() { return describe().width(); }
    Description& height() { return describe().height(); }
    Description& centerX() { return describe().centerX(); }
    Description& centerY() { return describe().centerY(); }
    Description& edges() { return describe().edges(); }
    Description& size() { return describe().size(); }
    Description& center() { return describe().center(); }

    // Installs what the block described; Update changes the constant of an installed builder-made constraint
    // with the same items, attributes, relation, multiplier and priority instead of adding another; Remake
    // first removes every builder-made constraint whose first item is the view. Returns the constraints
    // installed or updated.
    std::vector<std::shared_ptr<LayoutConstraint>> install(Mode mode);

    // Every builder-made constraint whose first item is `view`, held by the view or an ancestor.
    static std::vector<std::shared_ptr<LayoutConstraint>> installedConstraints(const std::shared_ptr<View>& view);

private:
    Description& describe();

    std::shared_ptr<View> view_;
    std::vector<std::unique_ptr<Description>> descriptions_;
};

}  // namespace platform::ui
