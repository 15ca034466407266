/*
 * Implements a control whose title, title colour, shadow colour, image and background image are
 * kept per control state, falling back to the Normal entry. Every setter and stateDidChange lead
 * into updateContent. That method lazily creates the title label and image view, pushes the
 * resolved values into them and asks for layout. layoutSubviews places both from
 * contentRectForBounds through the image and title rect methods, which share one side-by-side
 * block of image then title. sizeThatFits measures the same block, and the button itself paints
 * only the background image.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/graphics/Painter.h"
#include "platform/ui/text/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr Color systemTint = Color::fromRGB255(0, 122, 255);
// The platform's room above and below a title when the button has no content insets of its own.
constexpr double kTitleVerticalPadding = 6;

double ceilHalf(double v) { return std::ceil(v * 2 - 1e-9) / 2; }

}  // namespace

Button::Button() = default;

Button::Button(const Rect& frame) : Control(frame) {}

Button::Button(ButtonType type) : type_(type) {}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(type); }

template <class T>
const T* Button::lookup(const PerState<T>& values, unsigned state) {
    // Exact state first, then Normal, else null. With only Normal set, Highlighted gets Normal's
    // value; a combined state such as Highlighted|Disabled needs its own entry or falls straight
    // to Normal.
    if (auto it = values.find(state); it != values.end()) return &it->second;
    if (auto it = values.find(ControlStateNormal); it != values.end()) return &it->second;
    return nullptr;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
    // Clearing a state erases its entry, so that state falls back to Normal again.
    if (title) titles_[state] = std::move(*title);
    else titles_.erase(state);
    updateContent();
}

// Setting what a state already has changes nothing: the bar sets its buttons' colours at every layout, and a
// needless update would ask for layout again, frame after frame.
void Button::setTitleColor(std::optional<Color> color, unsigned state) {
    const auto it = titleColors_.find(state);
    // Returns when the colour equals the stored one, or when clearing a state that has no entry.
    if (color ? it != titleColors_.end() && it->second == *color : it == titleColors_.end()) return;
    if (color) titleColors_[state] = *color;
    else titleColors_.erase(state);
    updateContent();
}

void Button::setTitleShadowColor(std::optional<Color> color, unsigned state) {
    const auto it = titleShadowColors_.find(state);
    if (color ? it != titleShadowColors_.end() && it->second == *color : it == titleShadowColors_.end()) return;
    if (color) titleShadowColors_[state] = *color;
    else titleShadowColors_.erase(state);
    updateContent();
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    if (image) images_[state] = std::move(image);
    else images_.erase(state);
    updateContent();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    if (image) backgroundImages_[state] = std::move(image);
    else backgroundImages_.erase(state);
    updateContent();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    const auto* v = lookup(titles_, state);
    return v != nullptr ? std::optional<std::string>(*v) : std::nullopt;
}

std::optional<Color> Button::titleColorForState(unsigned state) const {
    if (const auto* v = lookup(titleColors_, state)) return *v;
    // The type's defaults: white titles on custom buttons, the tint on system buttons.
    if (type_ == ButtonType::Custom) return Color::white();
    // Disabled is tested before Highlighted, so a state with both gets the half-white colour.
    if ((state & ControlStateDisabled) != 0) return Color::white(0.5, 0.5);
    if ((state & ControlStateHighlighted) != 0) return systemTint.withAlpha(0.2);
    return systemTint;
}

std::optional<Color> Button::titleShadowColorForState(unsigned state) const {
    const auto* v = lookup(titleShadowColors_, state);
    return v != nullptr ? std::optional<Color>(*v) : std::nullopt;
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    const auto* v = lookup(images_, state);
    return v != nullptr ? *v : nullptr;
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    const auto* v = lookup(backgroundImages_, state);
    return v != nullptr ? *v : nullptr;
}

Color Button::currentTitleColor() const { return titleColorForState(state()).value_or(Color::white()); }

std::shared_ptr<Label> Button::titleLabel() const {
    if (!titleLabel_) {
        // Created lazily from a const getter; const_cast lets the accessor add the subview.
        auto* self = const_cast<Button*>(this);
        self->titleLabel_ = std::make_shared<Label>();
        self->titleLabel_->setFont(Font::systemFont(15));
        self->titleLabel_->setTextColor(currentTitleColor());
        // Starts hidden; updateContent shows it only for a non-empty title.
        self->titleLabel_->setHidden(true);
        self->addSubview(titleLabel_);
        // Fills the new label from the current state. Calling titleLabel() creates the label even
        // for a button without a title.
        self->updateContent();
    }
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() const {
    if (!imageView_) {
        auto* self = const_cast<Button*>(this);
        self->imageView_ = std::make_shared<ImageView>();
        self->imageView_->setHidden(true);
        // Index 0 puts the image view below the title label and every other subview.
        self->insertSubview(imageView_, 0);
        self->updateContent();
    }
    return imageView_;
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
    // Content insets feed sizeThatFits, so the intrinsic size is invalidated; title and image
    // insets only move the content.
    invalidateIntrinsicContentSize();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() { updateContent(); }

void Button::updateContent() {
    const auto title = currentTitle();
    const bool hasTitle = title && !title->empty();
    // titleLabel() runs updateContent once more inside; the label exists by then, so there is no
    // further recursion.
    if (hasTitle && !titleLabel_) titleLabel();
    if (titleLabel_) {
        // Without a title the text becomes empty and the label is hidden below, keeping its last
        // shadow colour.
        titleLabel_->setText(title.value_or(std::string()));
        titleLabel_->setTextColor(currentTitleColor());
        // A shadow colour belongs to a title: the label takes it only in a state that has one.
        if (hasTitle) titleLabel_->setShadowColor(titleShadowColorForState(state()));
        titleLabel_->setHidden(!hasTitle);
    }
    const auto image = currentImage();
    if (image && !imageView_) imageView();
    if (imageView_) {
        imageView_->setImage(image);
        imageView_->setHidden(!image);
    }
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

Size Button::imageContentSize() const {
    const auto image = currentImage();
    return image ? image->size() : Size{0, 0};
}

Size Button::titleContentSize() const {
    const auto title = currentTitle();
    if (!title || title->empty()) return {0, 0};
    // Before the label exists, its default font (system 15) is measured.
    const Font font = titleLabel_ ? titleLabel_->font() : Font::systemFont(15);
    // Width and line height are rounded up to half points, e.g. 40.2 x 17.9 becomes 40.5 x 18.
    return {ceilHalf(TextMeasure::width(*title, font)), ceilHalf(font.lineHeight())};
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const { return bounds; }

Rect Button::contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentEdgeInsets_); }

Rect Button::imageRectForContentRect(const Rect& contentRect) const {
    Size image = imageContentSize();
    // With no image, the result is a zero-size rect at the content centre.
    if (image.width <= 0 || image.height <= 0) return {contentRect.center(), Size{0, 0}};
    const Rect r = contentRect.inset(imageEdgeInsets_);
    // An image larger than the content area is squeezed into it.
    image.width = std::min(image.width, std::max(0.0, contentRect.width()));
    image.height = std::min(image.height, std::max(0.0, contentRect.height()));
    const Size title = titleContentSize();
    // The title gets the remaining width, at most its own. Content 100, image 20 and title 50 give
    // 50 and a block of 70, centred at x = r.x + 15 when r equals the content rect.
    const double titleWidth = std::clamp(contentRect.width() - image.width, 0.0, title.width);
    const double block = image.width + titleWidth;
    double x = r.x() + (r.width() - block) / 2;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left: x = r.x(); break;
        case ControlContentHorizontalAlignment::Right: x = r.maxX() - block; break;
        // Fill places the block like Left; only vertical Fill stretches the image.
        case ControlContentHorizontalAlignment::Fill: x = r.x(); break;
        case ControlContentHorizontalAlignment::Center: break;
    }
    double y = r.y() + (r.height() - image.height) / 2;
    switch (contentVerticalAlignment()) {
        case ControlContentVerticalAlignment::Top: y = r.y(); break;
        case ControlContentVerticalAlignment::Bottom: y = r.maxY() - image.height; break;
        case ControlContentVerticalAlignment::Fill:
            y = r.y();
            image.height = std::max(0.0, r.height());
            break;
        case ControlContentVerticalAlignment::Center: break;
    }
    return {x, y, image.width, image.height};
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const {
    const Size title = titleContentSize();
    if (title.width <= 0) return {contentRect.center(), Size{0, 0}};
    const Rect r = contentRect.inset(titleEdgeInsets_);
    Size image = imageContentSize();
    image.width = std::min(image.width, std::max(0.0, contentRect.width()));
    const double width = std::clamp(contentRect.width() - image.width, 0.0, title.width);
    const double height = std::min(title.height, std::max(0.0, r.height()));
    const double block = image.width + width;
    // Within the centred block the title follows the image, so it starts image.width to the right
    // of the block's left edge.
    double x = r.x() + (r.width() - block) / 2 + image.width;
    double w = width;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left: x = r.x() + image.width; break;
        // Right aligns the title's end with r, and the image then sits just left of it.
        case ControlContentHorizontalAlignment::Right: x = r.maxX() - width; break;
        case ControlContentHorizontalAlignment::Fill:
            x = r.x() + image.width;
            // Fill gives the title all the width right of the image.
            w = std::max(0.0, r.width() - image.width);
            break;
        case ControlContentHorizontalAlignment::Center: break;
    }
    double y = r.y() + (r.height() - height) / 2;
    double h = height;
    // In a button sized by sizeToFit, a title alone without insets of its own keeps the platform's padding above
    // and below, as far as the height allows, so a top or bottom aligned title sits where sizeToFit left room
    // for it. A button given its size directly has no such room: the title goes to the edge.
    const bool padded = fittedSize_ == bounds().size && contentEdgeInsets_ == EdgeInsets{} && image.width <= 0;
    const double pad = padded ? std::clamp((r.height() - height) / 2, 0.0, kTitleVerticalPadding) : 0.0;
    switch (contentVerticalAlignment()) {
        case ControlContentVerticalAlignment::Top: y = r.y() + pad; break;
        case ControlContentVerticalAlignment::Bottom: y = r.maxY() - height - pad; break;
        case ControlContentVerticalAlignment::Fill:
            y = r.y();
            h = std::max(0.0, r.height());
            break;
        case ControlContentVerticalAlignment::Center: break;
    }
    return {x, y, w, h};
}

void Button::layoutSubviews() {
    const Rect content = contentRectForBounds(bounds());
    // The image view and the label are placed independently from the same content rect.
    if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size /*size*/) const {
    const Size image = imageContentSize();
    const Size title = titleContentSize();
    const bool hasImage = currentImage() != nullptr;
    const bool hasTitle = title.width > 0;
    // Non-zero content insets are used exactly as given, and the proposed size is ignored.
    EdgeInsets insets = contentEdgeInsets_;
    // Without insets of its own a button takes the platform's: an empty button is 30 x 34 (its background
    // picture's size when it has one), a title alone gets 6 points above and below; an image (with or without a
    // title) is wrapped tightly.
    if (insets == EdgeInsets{}) {
        // For an empty button: the current background image's size, else 30 x 34.
        if (!hasImage && !hasTitle) {
            const auto background = currentBackgroundImage();
            return background ? background->size() : Size{30, 34};
        }
        // A title alone of 40 x 18 gives 40 x 30. An image of 24 x 24 with that title is wrapped
        // tightly to 64 x 24.
        if (!hasImage) insets = {kTitleVerticalPadding, 0, kTitleVerticalPadding, 0};
    }
    // Image and title sit side by side: their widths add, and the taller one sets the height.
    return {image.width + title.width + insets.left + insets.right,
            std::max(image.height, title.height) + insets.top + insets.bottom};
}

Size Button::intrinsicContentSize() const { return sizeThatFits({}); }

void Button::sizeToFit() {
    Control::sizeToFit();
    // Recorded after sizing, for the padded test in titleRectForContentRect.
    fittedSize_ = bounds().size;
    // The title's place depends on how the button was sized, even where the size stays.
    setNeedsLayout();
}

void Button::draw(Painter& painter, const Rect& bounds) const {
    if (const auto background = currentBackgroundImage()) {
        // Only the background is painted here; the title and image are drawn by their subviews.
        painter.drawImage(*background, backgroundRectForBounds(bounds));
    }
}

std::optional<std::string> Button::displayedText() const {
    auto title = currentTitle();
    // An empty title counts as no text.
    if (!title || title->empty()) return std::nullopt;
    return title;
}

}  // namespace platform::ui
