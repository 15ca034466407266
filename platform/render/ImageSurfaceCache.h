#pragma once
// Cairo surfaces made from images (straight RGBA to premultiplied ARGB32), kept while the image lives so that
// an image drawn every frame is converted once.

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
    ImageSurfaceCache() = default;
    ~ImageSurfaceCache();
    ImageSurfaceCache(const ImageSurfaceCache&) = delete;
    ImageSurfaceCache& operator=(const ImageSurfaceCache&) = delete;

    // A surface of the image's pixels, owned by the cache (valid until the next call or the cache's end);
    // nullptr for an empty image.
    cairo_surface_t* surfaceFor(const ui::Image& image);
    std::size_t size() const { return entries_.size(); }
    void clear();

    // A new surface of the image's pixels that the caller destroys; nullptr for an empty image.
    static cairo_surface_t* makeSurface(const ui::Image& image);

private:
    struct Entry {
        std::weak_ptr<const platform::Object> owner;  // empty for images not held by a shared_ptr
        cairo_surface_t* surface = nullptr;
    };
    void purgeExpired();

    std::unordered_map<const ui::Image*, Entry> entries_;
    cairo_surface_t* uncached_ = nullptr;  // the last surface of an image that is not shared-owned
};

}  // namespace platform::render
