/*
 * Tests loading, caching, decoding and building images, and how an image view places, draws and
 * lays out its picture. Named images come from the main bundle by name, raw bytes turn into an
 * image only when they are whole PNG data, and solid colour images are sized in points times
 * scale. The image view tests check the rect each content mode gives inside fixed bounds, what a
 * recording painter sees when the view draws, and which picture changes ask for layout.
 */
#include "platform/foundation/Bundle.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

#include "RecordingPainter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Reads the whole file as bytes. A file that can't be opened yields an empty vector, and fromData
// rejects that.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageTest, NamedImagesComeFromTheBundleAtTheirScale) {
    const auto image = Image::named("zpw_return");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale(), 2);
    // At scale 2 each point holds two pixels across, so the pixel width is twice the point width.
    EXPECT_EQ(image->size().width * 2, image->pixelWidth());
    EXPECT_EQ(image->name(), "zpw_return");
    // A second lookup returns the very same object, not a new copy.
    EXPECT_EQ(Image::named("zpw_return"), image);  // cached
    EXPECT_EQ(Image::named("no_such_picture"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);
}

// Named images smaller than a full screen stay cached; a full-screen one (the first-launch guide's) is shared while
// something uses it and gives its pixels back once nothing does; asked for again, the name loads it anew.
TEST(ImageTest, NamedFullScreenImageIsFreedWhenNoLongerUsedAndSmallOnesStay) {
    // The shared pointer from named() is a temporary that ends with this statement. The weak
    // pointer staying alive shows that the cache still holds the small icon.
    std::weak_ptr<Image> icon = Image::named("zpw_return");
    EXPECT_FALSE(icon.expired());

    std::weak_ptr<Image> released;
    std::vector<std::uint8_t> pixels;
    {
        auto held = Image::named("guide_one");
        ASSERT_NE(held, nullptr);
        // While one owner still holds the full-screen image, a lookup by name returns the same
        // object.
        EXPECT_EQ(Image::named("guide_one"), held);
        released = held;
        // The pixels are copied out so the reloaded image can be compared after this one is freed.
        pixels = held->rgba();
    }
    // With the only outside owner gone, nothing keeps the image alive.
    EXPECT_TRUE(released.expired());
    const auto again = Image::named("guide_one");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rgba(), pixels);
    EXPECT_EQ(again->name(), "guide_one");
}

TEST(ImageTest, DecodesPngBytesAndRejectsAnythingElse) {
    const auto path = Bundle::main().pathForImageResource("zpw_return");
    ASSERT_TRUE(path.has_value());
    const auto bytes = readFile(*path);
    // The second argument sets the scale the decoded image takes.
    const auto image = Image::fromData(bytes, 2);
    ASSERT_NE(image, nullptr);
    // Decoded pixels are RGBA, four bytes each, with no padding between rows.
    EXPECT_EQ(image->rgba().size(), static_cast<std::size_t>(image->pixelWidth() * image->pixelHeight() * 4));
    // The first third of a valid PNG is truncated data and must be rejected rather than partly
    // decoded.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 3));
    EXPECT_EQ(Image::fromData(truncated), nullptr);
    // Text that is not an image and an empty buffer both give null.
    EXPECT_EQ(Image::fromData(std::string_view("not an image")), nullptr);
    EXPECT_EQ(Image::fromData(std::vector<std::uint8_t>{}), nullptr);
}

TEST(ImageTest, SolidColourImageHasThePixelsAsked) {
    // A 3 by 2 point image at scale 2 holds 6 by 4 pixels.
    const auto image = Image::withColor(Color::fromRGB255(238, 95, 80), {3, 2}, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 6);
    EXPECT_EQ(image->pixelHeight(), 4);
    // (5,3) is the last pixel in both directions. (6,0) is one past the width and reads as clear
    // rather than failing.
    EXPECT_EQ(image->pixel(5, 3), Color::fromRGB255(238, 95, 80));
    EXPECT_EQ(image->pixel(6, 0), Color::clear());
    // A size with a zero side gives no image.
    EXPECT_EQ(Image::withColor(Color::red(), {0, 5}), nullptr);
}

// Worked values: fitting 200x50 into 100x50 scales by min(0.5, 1) = 0.5 to 100x25, centred at y =
// (50-25)/2 = 12.5. Filling scales by max(0.5, 1) = 1 and centres at x = (100-200)/2 = -50.
// Centering 20x10 puts it at x = (100-20)/2 = 40, y = (50-10)/2 = 20. Right and bottom put it at
// 80 and 40.
TEST(ImageViewTest, ContentModesPlaceTheImage) {
    const Rect bounds{0, 0, 100, 50};
    const Size image{20, 10};
    const Size wide{200, 50};
    struct Case {
        ContentMode mode;
        Size size;
        Rect expected;
    } cases[] = {
        {ContentMode::ScaleToFill, image, bounds},
        {ContentMode::ScaleAspectFit, wide, {0, 12.5, 100, 25}},
        {ContentMode::ScaleAspectFill, wide, {-50, 0, 200, 50}},
        {ContentMode::Center, image, {40, 20, 20, 10}},
        {ContentMode::Top, image, {40, 0, 20, 10}},
        {ContentMode::Bottom, image, {40, 40, 20, 10}},
        {ContentMode::Left, image, {0, 20, 20, 10}},
        {ContentMode::Right, image, {80, 20, 20, 10}},
        {ContentMode::TopLeft, image, {0, 0, 20, 10}},
        {ContentMode::BottomRight, image, {80, 40, 20, 10}},
    };
    for (const auto& c : cases) {
        // The mode is printed as a number to name a failing case.
        EXPECT_EQ(ImageView::imageRect(c.mode, c.size, bounds), c.expected) << static_cast<int>(c.mode);
    }
}

TEST(ImageViewTest, SizesToItsImageAndDrawsTheHighlightedOne) {
    const auto normal = Image::withColor(Color::red(), {20, 10}, 2);
    const auto highlighted = Image::withColor(Color::blue(), {20, 10}, 2);
    // Built with an image, the view takes the image's point size as its frame and turns user
    // interaction off.
    auto view = std::make_shared<ImageView>(normal);
    EXPECT_EQ(view->frame(), (Rect{0, 0, 20, 10}));
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->intrinsicContentSize(), (Size{20, 10}));
    view->setHighlightedImage(highlighted);
    view->setHighlighted(true);
    view->setContentMode(ContentMode::Center);
    // With the Center mode in a 40 by 40 frame, the 20 by 10 image lands at ((40-20)/2, (40-10)/2)
    // = (10,15).
    view->setFrame({0, 0, 40, 40});
    uitest::RecordingPainter painter;
    view->draw(painter, view->bounds());
    ASSERT_EQ(painter.images.size(), 1u);
    // Only the highlighted image is drawn, once, while the view is highlighted.
    EXPECT_EQ(painter.images[0].image, highlighted.get());
    EXPECT_EQ(painter.images[0].rect, (Rect{10, 15, 20, 10}));
    view->setImage(nullptr);
    view->setHighlightedImage(nullptr);
    // With neither image set, the view reports no intrinsic size on either axis.
    EXPECT_EQ(view->intrinsicContentSize(), (Size{View::noIntrinsicMetric, View::noIntrinsicMetric}));
}

// A picture swapped for one of the same size only needs drawing; one of another size lays its superview out again
// (constraints may size the view by its picture).
TEST(ImageViewTest, OnlyAPictureOfAnotherSizeAsksForLayout) {
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto view = std::make_shared<ImageView>(Image::withColor(Color::red(), {20, 10}, 2));
    parent->addSubview(view);
    // The layout pass clears the parent's flag, so later checks see only what setImage marks.
    parent->layoutIfNeeded();
    ASSERT_FALSE(parent->needsLayout());
    view->setImage(Image::withColor(Color::blue(), {20, 10}, 2));
    EXPECT_FALSE(parent->needsLayout());
    EXPECT_FALSE(view->needsLayout());
    // A 30 by 10 picture changes the intrinsic size, so both the view and its superview are
    // marked.
    view->setImage(Image::withColor(Color::blue(), {30, 10}, 2));
    EXPECT_TRUE(parent->needsLayout());
    EXPECT_TRUE(view->needsLayout());
}

}  // namespace
}  // namespace platform::ui
