#include "platform/render/CairoPainter.h"
#include "platform/render/ImageSurfaceCache.h"
#include "platform/ui/graphics/Image.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <vector>

namespace platform::render {
namespace {

using ui::Color;
using ui::Image;
using ui::Rect;

std::shared_ptr<Image> picture() { return Image::withColor(Color::fromRGB255(200, 40, 40), {8, 8}, 1); }

// Each converted picture is as large as its pixels: surfaces of pictures that are gone may wait, but only until
// they could add up to real memory; surfaces of pictures still shown are never dropped.
TEST(ImageSurfaceCacheTest, SurfacesOfImagesThatAreGoneGoBeforeTheyAddUpToRealMemory) {
    ImageSurfaceCache cache;
    const auto large = [] { return Image::withColor(Color::fromRGB255(10, 20, 30), {1024, 1024}, 1); };
    constexpr std::size_t kPictureBytes = std::size_t{1024} * 1024 * 4;
    const std::size_t fitting = ImageSurfaceCache::kPurgeBytes / kPictureBytes;

    auto gone = large();
    ASSERT_NE(cache.surfaceFor(*gone), nullptr);
    gone.reset();
    std::vector<std::shared_ptr<Image>> shown;
    for (std::size_t i = 1; i < fitting; ++i) {
        shown.push_back(large());
        ASSERT_NE(cache.surfaceFor(*shown.back()), nullptr);
    }
    EXPECT_EQ(cache.size(), fitting);  // still under the bound: the dead one waits
    EXPECT_EQ(cache.surfaceFor(*shown.front()), cache.surfaceFor(*shown.front()));  // kept while its image lives

    for (int i = 0; i < 2; ++i) {
        shown.push_back(large());
        ASSERT_NE(cache.surfaceFor(*shown.back()), nullptr);
    }
    EXPECT_EQ(cache.size(), shown.size());  // the dead one went; every shown one stays, past the bound too
    EXPECT_EQ(cache.bytes(), shown.size() * kPictureBytes);
}

struct PainterOnSurface {
    PainterOnSurface()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20)), cr(cairo_create(surface)) {}
    ~PainterOnSurface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    PainterOnSurface(const PainterOnSurface&) = delete;
    PainterOnSurface& operator=(const PainterOnSurface&) = delete;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// A pager's other pages lie outside what is drawn: their pictures are not converted at all.
TEST(ImageSurfaceCacheTest, PictureOutsideWhatIsDrawnIsNotConverted) {
    struct Case {
        Rect rect;
        std::size_t converted;
    };
    const Case cases[] = {
        {{30, 0, 10, 10}, 0},    // right of the surface
        {{0, -15, 10, 10}, 0},   // above it
        {{15, 15, 10, 10}, 1},   // partly inside
        {{-50, -50, 200, 200}, 1},  // covering it
    };
    for (const auto& c : cases) {
        PainterOnSurface target;
        ImageSurfaceCache cache;
        auto image = picture();
        CairoPainter painter(target.cr, &cache);
        painter.drawImage(*image, c.rect, 1);
        EXPECT_EQ(cache.size(), c.converted) << c.rect.x() << "," << c.rect.y();
    }
}

}  // namespace
}  // namespace platform::render
