#pragma once
// Shows an image in its bounds according to its content mode. Takes no touches unless user interaction
// is turned on.

#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/View.h"

#include <memory>

namespace platform::ui {

class ImageView : public View {
    PLATFORM_CLASS(ImageView, View)
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // Sized to the image (frame (0, 0, image size)).
    explicit ImageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) {
        highlighted_ = highlighted;
        setNeedsDisplay();
    }
    // The image drawn now: the highlighted one while highlighted (when set), else image().
    std::shared_ptr<Image> displayedImage() const;

    // Where an image of `imageSize` is drawn within `bounds` for `mode`.
    static Rect imageRect(ContentMode mode, Size imageSize, const Rect& bounds);

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(Painter& painter, const Rect& bounds) const override;
    std::optional<Rect> drawingExtent(const Rect& bounds) const override;

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace platform::ui
