/*
 * Shows one image, or a highlighted one while highlighted, placed inside the bounds according to
 * the content mode. imageRect does all the placement: the scaling modes stretch or scale
 * uniformly, and the rest keep the image's own size and align it, centred unless the mode pins an
 * edge. The displayed image feeds sizeThatFits, intrinsicContentSize and draw alike.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Painter.h"

#include <algorithm>

namespace platform::ui {

// Every constructor starts with user interaction off.
ImageView::ImageView() { userInteractionEnabled_ = false; }

ImageView::ImageView(const Rect& frame) : View(frame) { userInteractionEnabled_ = false; }

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
    userInteractionEnabled_ = false;
    // The frame takes the image's size at origin 0,0; a null image leaves the default frame.
    if (image_) setFrame({{0, 0}, image_->size()});
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    // The same pointer is a no-op. A new image only invalidates the intrinsic size; the frame is
    // not resized here.
    if (image == image_) return;
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
}

// Unlike setImage, this leaves the intrinsic size alone.
void ImageView::setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }

std::shared_ptr<Image> ImageView::displayedImage() const {
    // When highlighted but with no highlighted image, the normal image is shown.
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Rect ImageView::imageRect(ContentMode mode, Size imageSize, const Rect& bounds) {
    const double bw = bounds.width(), bh = bounds.height();
    const double iw = imageSize.width, ih = imageSize.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw: return bounds;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // An image with a zero or negative side can't be scaled, so it fills the bounds.
            if (iw <= 0 || ih <= 0) return bounds;
            const double sx = bw / iw, sy = bh / ih;
            // Fit takes the smaller scale so the whole image shows; fill takes the larger so the
            // bounds are covered. For a 200×100 image in 100×100 bounds, fit scales by 0.5 to
            // 100×50 at y 25, and fill scales by 1 to 200×100 at x -50.
            const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            const double w = iw * s, h = ih * s;
            return {bounds.x() + (bw - w) / 2, bounds.y() + (bh - h) / 2, w, h};
        }
        default: break;
    }
    // Starts centred on both axes; any mode not listed below stays centred at the image's own
    // size.
    double x = bounds.x() + (bw - iw) / 2;
    double y = bounds.y() + (bh - ih) / 2;
    switch (mode) {
        case ContentMode::Top: y = bounds.y(); break;
        case ContentMode::Bottom: y = bounds.maxY() - ih; break;
        case ContentMode::Left: x = bounds.x(); break;
        case ContentMode::Right: x = bounds.maxX() - iw; break;
        case ContentMode::TopLeft: x = bounds.x(); y = bounds.y(); break;
        case ContentMode::TopRight: x = bounds.maxX() - iw; y = bounds.y(); break;
        case ContentMode::BottomLeft: x = bounds.x(); y = bounds.maxY() - ih; break;
        case ContentMode::BottomRight: x = bounds.maxX() - iw; y = bounds.maxY() - ih; break;
        default: break;
    }
    return {x, y, iw, ih};
}

// The offered size is ignored.
Size ImageView::sizeThatFits(Size /*size*/) const {
    const auto image = displayedImage();
    return image ? image->size() : Size{0, 0};
}

Size ImageView::intrinsicContentSize() const {
    const auto image = displayedImage();
    // With no image there is no intrinsic size on either axis.
    return image ? image->size() : Size{noIntrinsicMetric, noIntrinsicMetric};
}

void ImageView::draw(Painter& painter, const Rect& bounds) const {
    const auto image = displayedImage();
    // Nothing is drawn without an image or when the bounds are empty.
    if (!image || bounds.isEmpty()) return;
    painter.drawImage(*image, imageRect(contentMode(), image->size(), bounds));
}

}  // namespace platform::ui
