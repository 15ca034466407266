#pragma once
// Cairo surfaces made from images (straight RGBA to premultiplied ARGB32), kept while the image lives so that
// an image drawn every frame is converted once. Surfaces of images that are gone are dropped once they could add
// up to real memory (kPurgeBytes of surfaces, or kPurgeEntries of them), not at every conversion: a screen
// shown again with new pictures would otherwise pay for freeing and faulting in megabytes each time.

#include <cstddef>
#include <memory>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {
class Object;
}

namespace platform::ui {
class Image;
}

namespace platform::render {

class ImageSurfaceCache {
public:
    static constexpr std::size_t kPurgeBytes = std::size_t{16} << 20;
    static constexpr std::size_t kPurgeEntries = 256;

    ImageSurfaceCache() = default;
    ~ImageSurfaceCache();
    ImageSurfaceCache(const ImageSurfaceCache&) = delete;
    ImageSurfaceCache& operator=(const ImageSurfaceCache&) = delete;

    // A surface of the image's pixels, owned by the cache (valid until the next call or the cache's end);
    // nullptr for an empty image.
    cairo_surface_t* surfaceFor(const ui::Image& image);
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    void clear();

    // A new surface of the image's pixels that the caller destroys; nullptr for an empty image.
    static cairo_surface_t* makeSurface(const ui::Image& image);

private:
    struct Entry {
        std::weak_ptr<const platform::Object> owner;  // empty for images not held by a shared_ptr
        cairo_surface_t* surface = nullptr;
        std::size_t bytes = 0;
    };
    void purgeExpired();

    void erase(std::unordered_map<const ui::Image*, Entry>::iterator it);

    std::unordered_map<const ui::Image*, Entry> entries_;
    std::size_t bytes_ = 0;  // of the surfaces in entries_
    cairo_surface_t* uncached_ = nullptr;  // the last surface of an image that is not shared-owned
};

}  // namespace platform::render
