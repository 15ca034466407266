/*
 * Converts images to premultiplied Cairo surfaces and keeps each one under the image's address,
 * with a weak reference to the image's owner. A later lookup compares owners, so a new image at a
 * reused address is converted afresh. bytes_ sums the kept surfaces. Expired entries are purged
 * only when an insert would pass kPurgeBytes or kPurgeEntries. Images not held by a shared_ptr get
 * one uncached_ slot, replaced at every call.
 */
#include "platform/render/ImageSurfaceCache.h"

#include "platform/ui/graphics/Image.h"

#include <cairo.h>

#include <cstdint>
#include <iterator>

namespace platform::render {

ImageSurfaceCache::~ImageSurfaceCache() { clear(); }

void ImageSurfaceCache::clear() {
    for (auto& [image, entry] : entries_) cairo_surface_destroy(entry.surface);
    entries_.clear();
    bytes_ = 0;
    if (uncached_) cairo_surface_destroy(uncached_);
    uncached_ = nullptr;
}

cairo_surface_t* ImageSurfaceCache::makeSurface(const ui::Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const auto& rgba = image.rgba();
    // The data must hold w*h*4 bytes: a 2x2 image needs 16.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Flush before writing to the pixel memory directly.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint8_t* src = rgba.data();
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by stride, which may exceed w*4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x, src += 4) {
            const std::uint32_t a = src[3];
            // Premultiplied with rounding: c=200, a=128 gives (25600+127)/255 = 100.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            // ARGB32 is a native-endian word: alpha in the top byte, then red, green, blue. The
            // source order is r, g, b, a.
            row[x] = (a << 24) | (pm(src[0]) << 16) | (pm(src[1]) << 8) | pm(src[2]);
        }
    }
    // Tells Cairo the memory was changed outside its own drawing.
    cairo_surface_mark_dirty(s);
    return s;
}

void ImageSurfaceCache::erase(std::unordered_map<const ui::Image*, Entry>::iterator it) {
    cairo_surface_destroy(it->second.surface);
    bytes_ -= it->second.bytes;
    entries_.erase(it);
}

void ImageSurfaceCache::purgeExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // next is taken first because erase invalidates it.
        auto next = std::next(it);
        if (it->second.owner.expired()) erase(it);
        it = next;
    }
}

cairo_surface_t* ImageSurfaceCache::surfaceFor(const ui::Image& image) {
    std::weak_ptr<const platform::Object> owner = image.weak_from_this();
    // Null when the image is not shared-owned, since weak_from_this is then empty.
    auto locked = owner.lock();
    if (!locked) {
        // Not shared-owned: no way to know when it goes away, so convert it each time.
        if (uncached_) cairo_surface_destroy(uncached_);
        uncached_ = makeSurface(image);
        return uncached_;
    }
    auto it = entries_.find(&image);
    if (it != entries_.end()) {
        auto current = it->second.owner.lock();
        // An expired owner locks to null, so it never matches; its entry is erased and the image
        // is converted again.
        if (current.get() == locked.get()) return it->second.surface;
        // The address was reused by a new image.
        erase(it);
    }
    cairo_surface_t* s = makeSurface(image);
    if (!s) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                              static_cast<std::size_t>(cairo_image_surface_get_height(s));
    // The purge runs before the insert. If nothing has expired, the insert still happens, so
    // bytes_ may exceed kPurgeBytes.
    if (bytes_ + bytes > kPurgeBytes || entries_.size() >= kPurgeEntries) purgeExpired();
    entries_.emplace(&image, Entry{owner, s, bytes});
    bytes_ += bytes;
    return s;
}

}  // namespace platform::render
