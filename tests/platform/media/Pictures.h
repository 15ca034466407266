#pragma once
// Encoded test pictures: PNG through libpng, JPEG through the upload encoder, and headers that claim a huge size.

#include "platform/net/JpegEncoder.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mediatest {

inline std::vector<std::uint8_t> rgbaOf(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = 40;
        rgba[i + 2] = 200;
        rgba[i + 3] = 255;
    }
    return rgba;
}

inline std::string pngBytes(int width, int height, std::uint8_t red = 200) {
    const auto rgba = rgbaOf(width, height, red);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::string jpegBytes(int width, int height, std::uint8_t red = 200) {
    const auto data = platform::net::JpegEncoder::encode(width, height, rgbaOf(width, height, red), 0.8);
    return std::string(data.begin(), data.end());
}

inline std::uint32_t crc32Of(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = from; i < from + count; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * (count - 1 - i))) & 0xff);
}

// A small PNG whose header (with a valid checksum) claims `width` x `height`.
inline std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes = pngBytes(4, 4);
    putBigEndian(bytes, 16, width, 4);  // IHDR data starts after signature (8), length (4) and type (4)
    putBigEndian(bytes, 20, height, 4);
    putBigEndian(bytes, 29, crc32Of(bytes, 12, 17), 4);
    return bytes;
}

// A small JPEG whose frame header claims `width` x `height`.
inline std::string jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string bytes = jpegBytes(8, 8);
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        const auto marker = static_cast<std::uint8_t>(bytes[i + 1]);
        if (static_cast<std::uint8_t>(bytes[i]) == 0xff && (marker == 0xc0 || marker == 0xc2)) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
            break;
        }
    }
    return bytes;
}

}  // namespace mediatest
