#pragma once
// An immutable bitmap: straight-alpha RGBA pixels, with a scale (pixels per point) giving its size in points.
// Images load from the bundle by name (preferring the @2x file), from encoded PNG/JPEG bytes, or from pixels.

#include "platform/foundation/Object.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/geometry/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Image : public platform::Object {
    PLATFORM_CLASS(Image, Object)
public:
    // An image from the application's resources by name ("zpw_return" finds "zpw_return@2x.png" at scale 2);
    // nullptr when there is none or it cannot be decoded. Loaded images are cached by name.
    static std::shared_ptr<Image> named(std::string_view name);
    // Decodes PNG or JPEG bytes; nullptr for anything else.
    static std::shared_ptr<Image> fromData(const std::vector<std::uint8_t>& data, double scale = 1);
    static std::shared_ptr<Image> fromData(std::string_view data, double scale = 1);
    // Reads and decodes a file; a name ending in "@2x" before its extension gets scale 2.
    static std::shared_ptr<Image> fromFile(const std::string& path);
    // Pixels given directly: width * height * 4 bytes of straight RGBA, row by row.
    static std::shared_ptr<Image> fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                             double scale = 1);
    // Pixels that stand for a picture of `size` points: a picture decoded smaller than it is keeps the size and
    // proportions of its file, so whatever lays out by it (an image view, a page) does not change.
    static std::shared_ptr<Image> fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                             Size size);
    // A single-colour image of `size` points.
    static std::shared_ptr<Image> withColor(const Color& color, Size size = {1, 1}, double scale = 1);
    // Forgets the images cached by named().
    static void clearCache();

    Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale);

    // Size in points (pixels / scale, unless given).
    Size size() const { return size_; }
    // Pixels per point along the width.
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // The pixel at (x, y); transparent outside the image.
    Color pixel(int x, int y) const;
    // The resource name the image was loaded by (empty for other images): tests tell images apart by it.
    const std::string& name() const { return name_; }

    // The same picture with caps (in points) that keep their size when an image view stretches it to fill: the
    // corners are drawn as they are, the edges stretch along one axis and the middle along both.
    std::shared_ptr<Image> resizableImageWithCapInsets(const EdgeInsets& capInsets) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool isResizable() const {
        return capInsets_.top > 0 || capInsets_.left > 0 || capInsets_.bottom > 0 || capInsets_.right > 0;
    }

private:
    int pixelWidth_;
    int pixelHeight_;
    std::vector<std::uint8_t> rgba_;
    double scale_;
    Size size_;
    std::string name_;
    EdgeInsets capInsets_;
};

}  // namespace platform::ui
