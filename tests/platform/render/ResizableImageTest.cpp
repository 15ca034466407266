// A resizable image stretched by an image view: its caps keep their size, the edges stretch along one axis and
// the middle along both.

#include "platform/render/Renderer.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

#include <gtest/gtest.h>

using namespace platform::ui;
using platform::render::Pixel;
using platform::render::Renderer;

namespace {

// 12 x 12 pixels at scale 1: a 4-pixel frame with red corners and green edges around a blue middle.
std::shared_ptr<Image> framedSquare() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool edgeX = x < 4 || x >= 8;
            const bool edgeY = y < 4 || y >= 8;
            const Pixel p = edgeX && edgeY ? Pixel{255, 0, 0, 255}
                            : edgeX || edgeY ? Pixel{0, 255, 0, 255}
                                             : Pixel{0, 0, 255, 255};
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return Image::fromPixels(12, 12, std::move(rgba), 1);
}

TEST(ResizableImageTest, CapsKeepTheirSizeWhileTheRestStretches) {
    const auto plain = framedSquare();
    const auto resizable = plain->resizableImageWithCapInsets(EdgeInsets{4, 4, 4, 4});
    EXPECT_FALSE(plain->isResizable());
    EXPECT_TRUE(resizable->isResizable());
    EXPECT_EQ(resizable->size(), plain->size());

    auto root = std::make_shared<View>(Rect{0, 0, 40, 20});
    auto view = std::make_shared<ImageView>(Rect{0, 0, 40, 20});
    root->addSubview(view);
    view->setImage(resizable);
    Renderer renderer;
    const auto surface = renderer.render(*root, 1);
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(surface.pixel(0, 0), red);
    EXPECT_EQ(surface.pixel(39, 19), red);
    EXPECT_EQ(surface.pixel(20, 0), green);  // top edge, stretched sideways only
    EXPECT_EQ(surface.pixel(0, 10), green);  // left edge, stretched downwards only
    EXPECT_EQ(surface.pixel(20, 10), blue);
    // The frame stays 4 pixels wide: just inside it the middle shows (up to the smoothing at the seam).
    auto bluish = [](Pixel p) { return p.b > 200 && p.g < 60 && p.r < 60; };
    EXPECT_TRUE(bluish(surface.pixel(7, 7)));
    EXPECT_EQ(surface.pixel(2, 2), red);

    // Stretched plainly, the frame grows with the picture.
    view->setImage(plain);
    const auto stretched = renderer.render(*root, 1);
    EXPECT_FALSE(bluish(stretched.pixel(7, 7)));
}

}  // namespace
