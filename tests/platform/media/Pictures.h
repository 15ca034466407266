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

inline std::string pngOf(int width, int height, const std::vector<std::uint8_t>& rgba);

inline std::string pngBytes(int width, int height, std::uint8_t red = 200) {
    return pngOf(width, height, rgbaOf(width, height, red));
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

// A whole, valid PNG of one grey, written row by row: a small file that really holds `width` x `height` pixels
// (8192 x 8192 takes about 300 KB).
inline std::string uniformPng(std::uint32_t width, std::uint32_t height, std::uint8_t grey = 128) {
    struct Sink {
        static void write(png_structp png, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
        }
        static void flush(png_structp) {}
    };
    std::string out;
    const std::vector<std::uint8_t> row(width, grey);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Sink::write, Sink::flush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The hostile picture: 8192 x 8192 pixels, all there, in a small file. Made once per test program.
inline const std::string& hostilePng() {
    static const std::string bytes = uniformPng(8192, 8192);
    return bytes;
}

// Straight RGBA pixels as a PNG.
inline std::string pngOf(int width, int height, const std::vector<std::uint8_t>& rgba) {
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

}  // namespace mediatest
