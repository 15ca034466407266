#include "platform/media/ImageDecoder.h"

#include "tests/platform/media/Pictures.h"

#include <gtest/gtest.h>

using platform::media::ImageDecoder;

namespace {

std::shared_ptr<platform::ui::Image> decode(const std::string& bytes,
                                            std::size_t maxPixels = ImageDecoder::kDefaultMaxPixels,
                                            const ImageDecoder::Target& target = {}) {
    return ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), maxPixels, target);
}

TEST(ImageDecoder, DecodesPngAndJpegToRgbaAtTheirSize) {
    const auto png = decode(mediatest::pngBytes(30, 20, 210));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelWidth(), 30);
    EXPECT_EQ(png->pixelHeight(), 20);
    EXPECT_NEAR(png->pixel(5, 5).r * 255, 210, 1);
    EXPECT_DOUBLE_EQ(png->pixel(5, 5).a, 1.0);

    const auto jpeg = decode(mediatest::jpegBytes(40, 10, 220));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->pixelWidth(), 40);
    EXPECT_EQ(jpeg->pixelHeight(), 10);
    EXPECT_NEAR(jpeg->pixel(20, 5).r * 255, 220, 8);
}

// A picture larger than it is shown decodes at the smallest size that covers what is asked (or within the pixel
// bound), proportions kept, and keeps its file's size in points.
TEST(ImageDecoder, PicturesLargerThanShownDecodeShrunkKeepingTheirSize) {
    using Target = ImageDecoder::Target;
    const struct {
        Target target;
        int width, height;
    } cases[] = {
        {{}, 1600, 1200},                 // nothing asked: full size
        {{2000, 2000, 0}, 1600, 1200},    // never larger than the file
        {{800, 0, 0}, 800, 600},          // by width
        {{0, 300, 0}, 400, 300},          // by height
        {{400, 400, 0}, 534, 400},        // covers both
        {{0, 0, 10'000}, 115, 86},        // within a pixel count
        {{1600, 1200, 10'000}, 115, 86},  // the pixel count wins
    };
    for (const std::string& bytes : {mediatest::pngBytes(1600, 1200), mediatest::jpegBytes(1600, 1200)}) {
        for (const auto& c : cases) {
            const auto image = ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                    bytes.size(), ImageDecoder::kDefaultMaxPixels, c.target);
            ASSERT_TRUE(image) << c.width;
            EXPECT_EQ(image->pixelWidth(), c.width);
            EXPECT_EQ(image->pixelHeight(), c.height);
            EXPECT_EQ(image->size().width, 1600);
            EXPECT_EQ(image->size().height, 1200);
            EXPECT_NEAR(image->pixel(image->pixelWidth() / 2, image->pixelHeight() / 2).r * 255, 200, 8);
        }
    }
}

// Shrinking averages: halves of two colours stay apart, and a transparent pixel does not darken an opaque one.
TEST(ImageDecoder, ShrinkingAveragesColoursWeightedByTheirAlpha) {
    std::vector<std::uint8_t> halves = mediatest::rgbaOf(8, 2, 250);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) halves[(y * 8 + x) * 4] = 10;
    const auto split = decode(mediatest::pngOf(8, 2, halves), ImageDecoder::kDefaultMaxPixels, {2, 0, 0});
    ASSERT_TRUE(split);
    ASSERT_EQ(split->pixelWidth(), 2);
    EXPECT_NEAR(split->pixel(0, 0).r * 255, 250, 1);
    EXPECT_NEAR(split->pixel(1, 0).r * 255, 10, 1);

    const std::vector<std::uint8_t> whiteAndClear = {255, 255, 255, 255, 0, 0, 0, 0};
    const auto mixed = decode(mediatest::pngOf(2, 1, whiteAndClear), ImageDecoder::kDefaultMaxPixels, {1, 0, 0});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->pixel(0, 0).r, 1.0);
    EXPECT_NEAR(mixed->pixel(0, 0).a, 0.5, 0.01);
}

// The hostile picture: 8192 x 8192 pixels really in a small file. Shown small, it decodes small.
TEST(ImageDecoder, AHugePictureShownSmallNeverDecodesAtItsFullSize) {
    const std::string& bytes = mediatest::hostilePng();
    ASSERT_LT(bytes.size(), 512'000u);
    const auto image = decode(bytes, ImageDecoder::kDefaultMaxPixels, {600, 400, 0});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 600);
    EXPECT_EQ(image->pixelHeight(), 600);
    EXPECT_EQ(image->size().width, 8192);
    EXPECT_NEAR(image->pixel(300, 300).g * 255, 128, 1);
}

TEST(ImageDecoder, RefusesPicturesLargerThanThePixelLimitBeforeDecoding) {
    EXPECT_FALSE(decode(mediatest::pngClaiming(8193, 8192)));
    EXPECT_FALSE(decode(mediatest::jpegClaiming(9000, 9000)));
    EXPECT_FALSE(decode(mediatest::pngBytes(20, 20), 399));
    EXPECT_TRUE(decode(mediatest::pngBytes(20, 20), 400));
    EXPECT_FALSE(decode(mediatest::jpegBytes(20, 20), 399));
}

TEST(ImageDecoder, GivesNoneForDataThatIsNoWholePicture) {
    const std::string png = mediatest::pngBytes(16, 16);
    const std::string jpeg = mediatest::jpegBytes(16, 16);
    const std::vector<std::string> cases = {
        "",
        "GIF89a not supported",
        "<html>404</html>",
        png.substr(0, 8),
        png.substr(0, png.size() / 2),
        jpeg.substr(0, 3),
        jpeg.substr(0, 40),
    };
    for (const auto& bytes : cases) EXPECT_FALSE(decode(bytes)) << bytes.size() << " bytes";
    EXPECT_FALSE(ImageDecoder::decode(nullptr, 10));
}

}  // namespace
