#include "platform/media/ImageDecoder.h"

#include "tests/platform/media/Pictures.h"

#include <gtest/gtest.h>

using platform::media::ImageDecoder;

namespace {

std::shared_ptr<platform::ui::Image> decode(const std::string& bytes,
                                            std::size_t maxPixels = ImageDecoder::kDefaultMaxPixels) {
    return ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), maxPixels);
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

TEST(ImageDecoder, LargeJpegsDecodeScaledDownToTheTargetKeepingTheirProportions) {
    const std::string jpeg = mediatest::jpegBytes(1600, 1200);
    const struct {
        std::size_t target;
        int width, height;
    } cases[] = {{0, 1600, 1200}, {2'000'000, 1600, 1200}, {1 << 20, 800, 600}, {400'000, 400, 300},
                 {100'000, 200, 150}, {1, 200, 150}};
    for (const auto& c : cases) {
        const auto image = ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size(),
                                                ImageDecoder::kDefaultMaxPixels, c.target);
        ASSERT_TRUE(image) << c.target;
        EXPECT_EQ(image->pixelWidth(), c.width) << c.target;
        EXPECT_EQ(image->pixelHeight(), c.height) << c.target;
    }
    const std::string png = mediatest::pngBytes(1600, 1200);
    const auto full = ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(),
                                           ImageDecoder::kDefaultMaxPixels, 1);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->pixelWidth(), 1600);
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
