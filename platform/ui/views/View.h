#pragma once
// A rectangular area of the screen: geometry, appearance, a tree of subviews, layout and event handling.
// Views are always held by std::shared_ptr (std::make_shared<View>()); a view owns its subviews, its superview
// is weak. Layer properties (corner radius, border, shadow, z position) live on the view itself.

#include "platform/ui/graphics/Color.h"
#include "platform/ui/views/ConstraintLayout.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/layout/Autoresizing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class LayoutConstraint;
class ConstraintMaker;
class Painter;
class ViewAnimation;
class Window;

// How a view's content is placed in its bounds (image views).
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

enum class LayoutAxis { Horizontal, Vertical };

// Options of block animations (flags, combined with |). The model values are set at once in every case.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionAllowUserInteraction = 1 << 1,
    AnimationOptionBeginFromCurrentState = 1 << 2,
    AnimationOptionRepeat = 1 << 3,
    AnimationOptionAutoreverse = 1 << 4,
    AnimationOptionCurveEaseInOut = 0,
    AnimationOptionCurveEaseIn = 1 << 16,
    AnimationOptionCurveEaseOut = 2 << 16,
    AnimationOptionCurveLinear = 3 << 16,
};

class View : public Responder {
    PLATFORM_CLASS(View, Responder)
public:
    View();
    explicit View(const Rect& frame);
    ~View() override;

    // --- Geometry -------------------------------------------------------------------------------------------
    // frame is in the superview's coordinates and derives from center, bounds size and transform.
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // --- Appearance -----------------------------------------------------------------------------------------
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { setDrawnProperty(opaque_, opaque); }
    // None is the clear colour.
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color);
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { setDrawnProperty(tintColor_, color); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    // Default black (as the platform's layer).
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { setDrawnProperty(borderColor_, color); }
    // Clipping of subviews (and of this view's content) to the bounds, rounded by cornerRadius.
    bool masksToBounds() const { return clipsToBounds_; }
    void setMasksToBounds(bool masks) { setClipsToBounds(masks); }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { setDrawnProperty(clipsToBounds_, clips); }
    // Drawing order among siblings: higher z is drawn later (on top); equal z keeps subview order.
    double zPosition() const { return zPosition_; }
    void setZPosition(double z) { setDrawnProperty(zPosition_, z); }
    // The layer's shadow (drawn behind the view when opacity > 0).
    const Color& layerShadowColor() const { return layerShadowColor_; }
    void setLayerShadowColor(const Color& color) { setDrawnProperty(layerShadowColor_, color, Reach::Changes); }
    Size layerShadowOffset() const { return layerShadowOffset_; }
    void setLayerShadowOffset(Size offset) { setDrawnProperty(layerShadowOffset_, offset, Reach::Changes); }
    double layerShadowOpacity() const { return layerShadowOpacity_; }
    void setLayerShadowOpacity(double opacity) { setDrawnProperty(layerShadowOpacity_, opacity, Reach::Changes); }
    double layerShadowRadius() const { return layerShadowRadius_; }
    void setLayerShadowRadius(double radius) { setDrawnProperty(layerShadowRadius_, radius, Reach::Changes); }
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode) { setDrawnProperty(contentMode_, mode); }

    // Draws the view's own content in its bounds. Background, border and corners are drawn by the renderer from
    // the properties above; subclasses (labels, image views, ...) draw their content here.
    virtual void draw(Painter& painter, const Rect& bounds) const;
    // The area draw() may paint when given `bounds`, so that the renderer can leave out a view whose drawing is
    // wholly outside what is visible and fit a fading view's group to what it paints. None: anywhere, and the view
    // is always drawn. A plain View paints nothing (an empty extent); a subclass that draws says where, or is
    // taken to paint anywhere.
    virtual std::optional<Rect> drawingExtent(const Rect& bounds) const;

    // --- Identity -------------------------------------------------------------------------------------------
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) { accessibilityIdentifier_ = std::move(identifier); }
    // The text a person sees in this view, when it shows one (label text, a button's current title, a text
    // field's text or its placeholder). Finding views by visible text uses it.
    virtual std::optional<std::string> displayedText() const { return std::nullopt; }

    // --- Events ---------------------------------------------------------------------------------------------
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

    // The deepest descendant (or this view) that takes a touch at `point` (this view's coordinates): visible
    // (not hidden, alpha above 0.01), interaction enabled, and pointInside holds; later subviews are tried
    // first; a point outside a view's bounds reaches none of its subviews. nullptr when none.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event = nullptr);
    virtual bool pointInside(Point point, const Event* event = nullptr) const;

    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // The owning view controller (for a controller's root view), else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    // Set by a view controller on its root view; weak.
    void setOwningResponder(std::weak_ptr<Responder> owner) { owningResponder_ = std::move(owner); }
    std::shared_ptr<Responder> owningResponder() const { return owningResponder_.lock(); }

    // Resigns the first responder if it is this view or one of its descendants. `force` ignores refusals.
    bool endEditing(bool force);

    // --- Hierarchy ------------------------------------------------------------------------------------------
    // nullptr while the superview is still being constructed (subviews may be added in constructors).
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The window this view is in (the root of its tree when that is a window), else nullptr.
    std::shared_ptr<Window> window() const;
    // Adding a view that has another superview takes it out of that one first; adding an existing subview
    // moves it to the front. Adding a view to itself or to one of its descendants is ignored.
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    bool isDescendantOfView(const View* view) const;
    // Depth-first search of this view and its descendants; nullptr when none.
    std::shared_ptr<View> viewWithTag(std::int64_t tag);
    std::shared_ptr<View> viewWithAccessibilityIdentifier(const std::string& identifier);
    // Whether the view can be seen: in a window, with no hidden or transparent view on its way up.
    bool isShownInWindow() const;
    // How far, in points of the window, the view lies from the area it can be seen through (the window's bounds cut
    // by the bounds of every ancestor that clips): 0 when some of it is in that area, infinity when it is not shown
    // in a window or that area is empty. What loads content ahead of a scroll asks it.
    double distanceFromVisibleArea() const;
    // The same for a subview whose superview answered `areaOfSubviews` (so that many siblings find it once).
    double distanceFromVisibleArea(const std::optional<Rect>& areaOfSubviews) const;
    // The area (window coordinates) through which this view's subviews can be seen; none when this view is not
    // shown in a window or the area is empty.
    std::optional<Rect> visibleAreaOfSubviews() const;
    // This view's shared pointer; nullptr while it is being constructed or when not held by a shared_ptr.
    std::shared_ptr<View> sharedFromThis();
    std::shared_ptr<const View> sharedFromThis() const;

    // Notifications of hierarchy changes, for subclasses.
    virtual void didAddSubview(View& /*subview*/) {}
    virtual void willRemoveSubview(View& /*subview*/) {}
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

    // --- Coordinates ----------------------------------------------------------------------------------------
    // Between this view and `view` (nullptr: window coordinates, i.e. the root of this view's tree).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // --- Layout ---------------------------------------------------------------------------------------------
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view's tree where needed: for each view needing layout, top down: its constraints are
    // applied, then layoutSubviews(); subviews whose size changed in the process are laid out in turn.
    void layoutIfNeeded();
    // Marks what this view shows as changed: the window draws a new frame (nothing is drawn now). The setters
    // of drawn properties call it; a view drawing from state of its own calls it when that state changes.
    void setNeedsDisplay();

    virtual Size sizeThatFits(Size size) const;
    // Resizes the view to sizeThatFits(current size), keeping its origin.
    virtual void sizeToFit();
    // The size the content asks for; {-1, -1} (or -1 in one dimension) when it asks for none.
    virtual Size intrinsicContentSize() const;
    static constexpr double noIntrinsicMetric = -1;
    // Tells the layout that the intrinsic size changed (the superview lays out again).
    void invalidateIntrinsicContentSize();

    double contentHuggingPriority(LayoutAxis axis) const;
    void setContentHuggingPriority(double priority, LayoutAxis axis);
    double contentCompressionResistancePriority(LayoutAxis axis) const;
    void setContentCompressionResistancePriority(double priority, LayoutAxis axis);

    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    // A view with this on is placed by its frame (and autoresizing mask); the constraint layout then treats
    // its frame as fixed. Turned off automatically by the constraint builder.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates) { translatesAutoresizingMask_ = translates; }

    // Constraints held by this view (they concern this view and/or its descendants).
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    void addConstraint(std::shared_ptr<LayoutConstraint> constraint);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // The constraint builder (defined with ConstraintMaker): make adds constraints, update changes the
    // constants of matching installed ones (adding the rest), remake removes this view's builder-made
    // constraints first. Each returns the constraints it installed.
    std::vector<std::shared_ptr<LayoutConstraint>> makeConstraints(const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>> updateConstraints(const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>> remakeConstraints(const std::function<void(ConstraintMaker&)>& block);

    // --- Animation ------------------------------------------------------------------------------------------
    // Runs `animations` at once (model values change immediately) and `completion(true)` after delay +
    // duration on the main run loop. A duration <= 0 with no delay still calls completion on the run loop.
    // Frame, bounds, centre, transform, alpha and background colour changed in the block animate; a later block
    // changing the same property of the same view takes it over. Once every property of an animation is taken
    // over or removed, its completion runs at once (on the run loop) with finished = false; one that ran to its
    // end with a part taken over says false as well. A repeating animation ends only so.
    static void animate(double duration, std::function<void()> animations,
                        std::function<void(bool)> completion = {});
    static void animate(double duration, double delay, unsigned options, std::function<void()> animations,
                        std::function<void(bool)> completion = {});
    // Runs `actions` with animations off (completion-free changes).
    static void performWithoutAnimation(const std::function<void()>& actions);
    // True inside an animation block (the renderer may interpolate what changes there).
    static bool isInAnimationBlock();
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // Stops this view's running animations (not its subviews'): their completions say finished = false.
    // removeFromSuperview does this for the view and every subview.
    void removeAllAnimations();

protected:
    // Sets a property that only changes how the view is drawn, marking the display only when the value changes: a
    // layout pass that sets what a view already has asks for no frame. One that changes how far the drawing
    // reaches (a shadow) marks the whole display: what it covered before is drawn again too.
    enum class Reach { Stays, Changes };
    template <class T, class U>
    void setDrawnProperty(T& property, U&& value, Reach reach = Reach::Stays) {
        if (property == value) return;
        property = std::forward<U>(value);
        if (reach == Reach::Changes) setNeedsDisplayOfPlace();
        else setNeedsDisplay();
    }
    // Marks the display as a whole: where the view is changed (moved, resized, added, removed, reordered), so
    // what it covered before must be drawn again as well as what it covers now.
    void setNeedsDisplayOfPlace();
    // A window overrides this to return itself; window() asks the root of the tree.
    virtual std::shared_ptr<Window> asWindow() { return nullptr; }

    // Called with the bounds size before a change, on the view whose size changed; resizes the subviews by
    // their autoresizing masks.
    void resizeSubviewsWithOldSize(Size oldSize);

private:
    void setSuperviewInternal(View* superview);
    void notifyMovedToWindow();
    void layoutPass();
    void markAncestorsForLayout();
    void applyAutoresizing(Size oldSuperSize, Size newSuperSize);
    void sizeChanged(Size oldSize);
    // The bounds size whose transformed bounding box is `frame` (or fits in it best).
    Size boundsSizeForFrameSize(Size frame) const;

    // The properties that block animations animate; each runs under one animation at a time.
    enum class AnimatedProperty : unsigned char { Position, Bounds, Transform, Opacity, BackgroundColor, Count };
    // Inside an animation block: `property` now animates under the current block's animation.
    void noteAnimatedChange(AnimatedProperty property);
    // Point from this view's bounds coordinates to its superview's coordinates, and back.
    Point toSuperview(Point p) const;
    Point fromSuperview(Point p) const;

    Rect bounds_{0, 0, 0, 0};
    Point center_{0, 0};
    AffineTransform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool opaque_ = true;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool clipsToBounds_ = false;
    double zPosition_ = 0;
    Color layerShadowColor_ = Color::black();
    Size layerShadowOffset_{0, -3};
    double layerShadowOpacity_ = 0;
    double layerShadowRadius_ = 3;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::int64_t tag_ = 0;
    std::string accessibilityIdentifier_;

protected:
    bool userInteractionEnabled_ = true;

private:
    bool exclusiveTouch_ = false;
    bool multipleTouchEnabled_ = false;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::weak_ptr<Responder> owningResponder_;

    View* superview_ = nullptr;  // weak: cleared when the superview goes away
    std::vector<std::shared_ptr<View>> subviews_;

    // The animation running each property. A finite one lives by its end timer; a repeating one, which has
    // none, is held by the views it animates until it is interrupted.
    std::weak_ptr<ViewAnimation> animations_[static_cast<int>(AnimatedProperty::Count)];
    std::vector<std::shared_ptr<ViewAnimation>> repeatingAnimations_;

    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = true;  // this view or a descendant needs layout
    bool layingOut_ = false;          // inside its own constraints and layoutSubviews
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool translatesAutoresizingMask_ = true;
    double huggingPriority_[2] = {250, 250};
    double compressionPriority_[2] = {750, 750};
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    ConstraintLayout constraintLayout_;  // places the subviews; keeps what it found between passes
};

}  // namespace platform::ui
