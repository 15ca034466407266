#include "platform/render/CairoPainter.h"
#include "platform/render/ImageSurfaceCache.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

namespace platform::render {
namespace {

using ui::Color;
using ui::Image;
using ui::Rect;

std::shared_ptr<Image> picture() { return Image::withColor(Color::fromRGB255(200, 40, 40), {8, 8}, 1); }

// Each converted picture is as large as its pixels: a surface kept after its image is gone is memory nobody uses.
TEST(ImageSurfaceCacheTest, SurfacesOfImagesThatAreGoneGoWhenTheNextPictureIsConverted) {
    ImageSurfaceCache cache;
    auto first = picture();
    auto second = picture();
    ASSERT_NE(cache.surfaceFor(*first), nullptr);
    ASSERT_NE(cache.surfaceFor(*second), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.surfaceFor(*second), cache.surfaceFor(*second));  // kept while its image lives

    first.reset();
    auto third = picture();
    ASSERT_NE(cache.surfaceFor(*third), nullptr);
    EXPECT_EQ(cache.size(), 2u);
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
