/*
 * Creates, decodes and caches Image objects. fromFile reads the bytes and takes the scale from the
 * file name, and fromData decodes PNG or JPEG with stb_image into 4-channel RGBA. Every path ends
 * in the constructor, which fixes the pixel buffer at width*height*4 bytes. named() looks in a
 * cache kept in the current Environment under its mutex before loading through the Bundle, keeping
 * small images strongly and large ones weakly. resizableImageWithCapInsets copies the pixels into
 * a new image and leaves this one unchanged.
 */
#include "platform/ui/graphics/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform::ui {

namespace {

// Images loaded by name. Those smaller than a full-screen picture (icons, placeholders, banners) stay cached, so
// a screen built again does not decode them again. Full-screen ones (the launch background, the first-launch
// guide) are held weakly: the same image while anything uses it, and their pixels go back once nothing does
// instead of staying for the life of the process.
struct NamedImageCache {
    // 2 MiB of RGBA is 524,288 pixels, so a 724x724 icon is kept, while a 1125x2436 picture (about
    // 11 MB) goes to inUse.
    static constexpr std::size_t kKeptBytes = std::size_t{2} << 20;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Image>, std::less<>> kept;
    // Weak entries: once the last user lets go, lock() yields nullptr and named() decodes the file
    // again.
    std::map<std::string, std::weak_ptr<Image>, std::less<>> inUse;
    static NamedImageCache& shared() { return Environment::current().get<NamedImageCache>(); }

    // kept is checked first; an expired inUse entry answers nullptr, the same as no entry, and
    // std::less<> lets a string_view search without building a string.
    std::shared_ptr<Image> find(std::string_view name) const {
        if (auto it = kept.find(name); it != kept.end()) return it->second;
        if (auto it = inUse.find(name); it != inUse.end()) return it->second.lock();
        return nullptr;
    }
    void add(std::string_view name, const std::shared_ptr<Image>& image) {
        if (image->rgba().size() <= kKeptBytes) {
            kept[std::string(name)] = image;
            return;
        }
        // Dead entries are pruned only here, when another large image arrives, so the map does not
        // fill with names of freed images.
        std::erase_if(inUse, [](const auto& entry) { return entry.second.expired(); });
        inUse[std::string(name)] = image;
    }
};

// The scale a file name announces: "name@2x.png" -> 2, "name@3x.jpg" -> 3, otherwise 1.
double scaleFromPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot != std::string::npos) file = file.substr(0, dot);
    if (file.size() >= 3 && file.compare(file.size() - 3, 3, "@2x") == 0) return 2;
    if (file.size() >= 3 && file.compare(file.size() - 3, 3, "@3x") == 0) return 3;
    return 1;
}

// Zero, negative, NaN or infinite scales become 1, so size = pixels / scale never divides by zero.
double sanitizedScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1; }

}  // namespace

// Members initialise in declaration order, so size_ uses the clamped pixel counts and the
// sanitised scale; the buffer is then forced to w*h*4 bytes, zero-filling short input and dropping
// extra bytes, so pixel() can index without checks.
Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale)
    : pixelWidth_(std::max(0, pixelWidth)), pixelHeight_(std::max(0, pixelHeight)), rgba_(std::move(rgba)),
      scale_(sanitizedScale(scale)), size_{pixelWidth_ / scale_, pixelHeight_ / scale_} {
    const std::size_t expected = static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_) * 4;
    rgba_.resize(expected, 0);
}

std::shared_ptr<Image> Image::fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                         double scale) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    // Above 2^28 pixels the RGBA buffer would exceed 1 GiB, so such sizes are refused.
    if (static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) > (std::size_t{1} << 28)) {
        return nullptr;
    }
    return std::make_shared<Image>(pixelWidth, pixelHeight, std::move(rgba), scale);
}

std::shared_ptr<Image> Image::fromPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, Size size) {
    if (!(size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height))) {
        return nullptr;
    }
    // A 300-pixel decode of a 600-point-wide picture gets scale 0.5; size_ is then overwritten so
    // the height in points also comes from `size`.
    auto image = fromPixels(pixelWidth, pixelHeight, std::move(rgba), pixelWidth / size.width);
    if (image) image->size_ = size;
    return image;
}

std::shared_ptr<Image> Image::fromData(const std::vector<std::uint8_t>& data, double scale) {
    // stb takes an int length, so larger buffers are refused instead of having their length cut
    // short.
    if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Requesting 4 channels makes stb return RGBA whatever the file holds, matching the w*h*4 copy
    // below.
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return nullptr;
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The pixels are copied out of stb's buffer first, because stbi_image_free releases it.
    stbi_image_free(pixels);
    return fromPixels(w, h, std::move(rgba), scale);
}

std::shared_ptr<Image> Image::fromData(std::string_view data, double scale) {
    return fromData(std::vector<std::uint8_t>(data.begin(), data.end()), scale);
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    // The extra parentheses keep this from parsing as a function declaration; the whole file is
    // read into memory.
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromData(data, scaleFromPath(path));
}

std::shared_ptr<Image> Image::named(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& cache = NamedImageCache::shared();
    {
        std::lock_guard lock(cache.mutex);
        if (auto image = cache.find(name)) return image;
    }
    // The lock is not held while the file is found and decoded, so other lookups are not held up
    // by a slow decode.
    const auto path = Bundle::main().pathForImageResource(name);
    if (!path) return nullptr;
    auto image = fromFile(*path);
    if (!image) return nullptr;
    // The name is set before the image is cached, so every later holder sees it.
    image->name_ = std::string(name);
    std::lock_guard lock(cache.mutex);
    cache.add(name, image);
    return image;
}

std::shared_ptr<Image> Image::withColor(const Color& color, Size size, double scale) {
    const double s = sanitizedScale(scale);
    // Rounding up gives a fractional size a whole pixel: 10.5 x 1 points at scale 2 become 21 x 2
    // pixels.
    const int w = static_cast<int>(std::ceil(std::max(0.0, size.width) * s));
    const int h = static_cast<int>(std::ceil(std::max(0.0, size.height) * s));
    if (w <= 0 || h <= 0) return nullptr;
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > (std::size_t{1} << 28)) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Channels are already 0..1, so v*255 rounds into 0..255 and fits a byte.
    const auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = channel(color.r);
        rgba[i + 1] = channel(color.g);
        rgba[i + 2] = channel(color.b);
        rgba[i + 3] = channel(color.a);
    }
    return std::make_shared<Image>(w, h, std::move(rgba), s);
}

// Only the cache's references go; images held elsewhere live on, but named() will load new copies.
void Image::clearCache() {
    auto& cache = NamedImageCache::shared();
    std::lock_guard lock(cache.mutex);
    cache.kept.clear();
    cache.inUse.clear();
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return Color::clear();
    // Row by row, 4 bytes per pixel: (2,1) in a 10-pixel-wide image starts at byte (1*10+2)*4 =
    // 48.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth_) + x) * 4;
    // Alpha is divided here because fromRGB255 leaves alpha unscaled.
    return Color::fromRGB255(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3] / 255.0);
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(const EdgeInsets& capInsets) const {
    // size_ is carried over because an image from fromPixels(Size) has a size that is not pixels /
    // scale.
    auto image = std::make_shared<Image>(pixelWidth_, pixelHeight_, rgba_, scale_);
    image->size_ = size_;
    image->name_ = name_;
    image->capInsets_ = capInsets;
    return image;
}

}  // namespace platform::ui
