/*
 * Draws a shared image inside the bounds it is given, placed according to the view's content mode.
 * While highlighted, it draws the highlighted image instead when one is set. displayedImage picks
 * the picture, and the static imageRect turns a content mode, an image size and bounds into a
 * destination rectangle. draw and drawingExtent both go through imageRect, so the painted area and
 * the reported extent agree. A resizable image in ScaleToFill instead takes a nine-part stretch:
 * its caps keep their size where room allows and the middle parts scale.
 */
#include "platform/ui/views/ImageView.h"

#include "platform/ui/graphics/Painter.h"

#include <algorithm>

namespace platform::ui {

// Each constructor turns user interaction off; it has to be turned back on for the view to take
// touches.
ImageView::ImageView() { userInteractionEnabled_ = false; }

ImageView::ImageView(const Rect& frame) : View(frame) { userInteractionEnabled_ = false; }

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
    userInteractionEnabled_ = false;
    // With a null image the frame stays as the base constructor left it.
    if (image_) setFrame({{0, 0}, image_->size()});
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    // The comparison is by pointer: a different object holding the same picture still goes through
    // the size check below.
    if (image == image_) return;
    // Taken before the assignment because intrinsicContentSize reads displayedImage; while a
    // highlighted image is shown, the size does not move and only a redraw is asked for.
    const Size before = intrinsicContentSize();
    image_ = std::move(image);
    // A picture of the same size changes only what is drawn: no layout pass over the view's siblings.
    if (intrinsicContentSize() == before) setNeedsDisplay();
    else invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

// Example for bounds (0, 0, 100, 50) and a 200x200 image: AspectFit picks s = min(0.5, 0.25) and
// gives (25, 0, 50, 50); AspectFill picks 0.5 and gives (0, -25, 100, 100), reaching past the
// bounds.
Rect ImageView::imageRect(ContentMode mode, Size imageSize, const Rect& bounds) {
    const double bw = bounds.width(), bh = bounds.height();
    const double iw = imageSize.width, ih = imageSize.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw: return bounds;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // A zero or negative image side would divide by zero, so the whole bounds are used
            // instead.
            if (iw <= 0 || ih <= 0) return bounds;
            const double sx = bw / iw, sy = bh / ih;
            const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            const double w = iw * s, h = ih * s;
            return {bounds.x() + (bw - w) / 2, bounds.y() + (bh - h) / 2, w, h};
        }
        default: break;
    }
    // The remaining modes draw the image unscaled, starting centred; the switch below pins one or
    // both axes to an edge. Example: bounds (0, 0, 100, 50) with a 40x20 image in BottomRight
    // gives (60, 30, 40, 20). An image larger than the bounds gets offsets outside them.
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

// Ignores the proposed size: returns the image's own size, or zero without an image, where
// intrinsicContentSize reports no metric instead.
Size ImageView::sizeThatFits(Size /*size*/) const {
    const auto image = displayedImage();
    return image ? image->size() : Size{0, 0};
}

Size ImageView::intrinsicContentSize() const {
    const auto image = displayedImage();
    return image ? image->size() : Size{noIntrinsicMetric, noIntrinsicMetric};
}

namespace {

// One axis of a nine-part stretch: the source and destination edges of the three parts. Caps larger than the
// destination shrink in proportion.
struct Slices {
    double src[4];
    double dst[4];
};

// Example: source 30 long with caps 10 and 10 into a destination at 0 that is 15 long: the caps
// sum to 20 > 15, so shrink = 0.75, src = {0, 10, 20, 30} and dst = {0, 7.5, 7.5, 15}, leaving the
// middle part empty.
Slices slicesFor(double srcLength, double capStart, double capEnd, double dstStart, double dstLength) {
    double start = std::clamp(capStart, 0.0, srcLength);
    // The end cap is limited to what the start cap leaves, so the caps never overlap: a 30 source
    // with caps 25 and 10 keeps end = 5.
    double end = std::clamp(capEnd, 0.0, srcLength - start);
    // The start + end > 0 test keeps a zero cap total out of the division when the destination
    // length is negative.
    const double shrink = start + end > dstLength && start + end > 0 ? dstLength / (start + end) : 1;
    return {{0, start, srcLength - end, srcLength},
            {dstStart, dstStart + start * shrink, dstStart + dstLength - end * shrink, dstStart + dstLength}};
}

// Draws a resizable image into `rect`: each of the nine parts of the source is scaled onto its part of the
// destination (the whole image drawn scaled and clipped to that part).
void drawResizable(Painter& painter, const Image& image, const Rect& rect) {
    const Size size = image.size();
    const EdgeInsets& caps = image.capInsets();
    const Slices xs = slicesFor(size.width, caps.left, caps.right, rect.minX(), rect.width());
    const Slices ys = slicesFor(size.height, caps.top, caps.bottom, rect.minY(), rect.height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const double srcW = xs.src[column + 1] - xs.src[column];
            const double srcH = ys.src[row + 1] - ys.src[row];
            const double dstW = xs.dst[column + 1] - xs.dst[column];
            const double dstH = ys.dst[row + 1] - ys.dst[row];
            // Empty parts are skipped, such as the middle column when the caps fill the whole
            // destination.
            if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) continue;
            const double sx = dstW / srcW;
            const double sy = dstH / srcH;
            // Save and restore keep each part's clip from narrowing the clips of the parts after
            // it.
            painter.save();
            painter.clipToRect(Rect(xs.dst[column], ys.dst[row], dstW, dstH));
            // The whole image is scaled by this part's factors and shifted so that its source edge
            // lands on the part's destination edge. Example: src {0, 10, 20, 30}, dst {0, 10, 90,
            // 100}, middle column: sx = 80 / 10 = 8, the image goes to x = 10 - 80 = -70 with
            // width 240, and the clip 10...90 shows source 10...20.
            painter.drawImage(image, Rect(xs.dst[column] - xs.src[column] * sx, ys.dst[row] - ys.src[row] * sy,
                                          size.width * sx, size.height * sy));
            painter.restore();
        }
    }
}

}  // namespace

std::optional<Rect> ImageView::drawingExtent(const Rect& bounds) const {
    const auto image = displayedImage();
    // An empty Rect rather than nullopt: nothing is drawn, which is different from an extent that
    // cannot be told.
    if (!image || bounds.isEmpty()) return Rect{};
    // Follows draw's branches: the nine-part stretch exactly covers the bounds, while the other
    // cases may reach past them (aspect fill, large images).
    if (image->isResizable() && contentMode() == ContentMode::ScaleToFill) return bounds;
    return imageRect(contentMode(), image->size(), bounds);
}

void ImageView::draw(Painter& painter, const Rect& bounds) const {
    const auto image = displayedImage();
    if (!image || bounds.isEmpty()) return;
    if (image->isResizable() && contentMode() == ContentMode::ScaleToFill) {
        drawResizable(painter, *image, bounds);
        return;
    }
    painter.drawImage(*image, imageRect(contentMode(), image->size(), bounds));
}

}  // namespace platform::ui
