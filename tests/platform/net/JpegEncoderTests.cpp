/*
 * Encodes an RGBA buffer with JpegEncoder, then decodes the result with stb_image to check the
 * JPEG start marker, the size and the colour. A pixel buffer whose size does not fit the
 * dimensions, or a zero size, yields an empty result.
 */
#include "platform/net/JpegEncoder.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

using platform::net::JpegEncoder;

TEST(JpegEncoder, EncodesPixelsThatDecodeToTheSameSizeAndColour) {
    std::vector<std::uint8_t> rgba;
    // 8 × 4 pixels of four bytes each gives 128 bytes, all of one colour.
    for (int i = 0; i < 8 * 4; ++i) rgba.insert(rgba.end(), {200, 40, 40, 255});
    const auto jpeg = JpegEncoder::encode(8, 4, rgba, 0.8);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(jpeg.data(), static_cast<int>(jpeg.size()), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    // The tolerance of 12 allows for lossy compression at quality 0.8.
    EXPECT_NEAR(pixels[0], 200, 12);
    EXPECT_NEAR(pixels[1], 40, 12);
    stbi_image_free(pixels);
}

TEST(JpegEncoder, MismatchedSizeGivesNoData) {
    // A 2 × 2 image needs 16 RGBA bytes, but only 3 are given.
    EXPECT_TRUE(JpegEncoder::encode(2, 2, std::vector<std::uint8_t>(3), 0.8).empty());
    EXPECT_TRUE(JpegEncoder::encode(0, 0, {}, 0.8).empty());
}
