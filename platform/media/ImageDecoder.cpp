#include "platform/media/ImageDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace platform::media {

namespace {

std::shared_ptr<ui::Image> decodePng(const std::uint8_t* data, std::size_t size, std::size_t maxPixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        png_image_free(&image);
        return nullptr;
    }
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || pixels > maxPixels) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(pixels * 4);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    png_image_free(&image);
    return ui::Image::fromPixels(width, height, std::move(rgba), 1);
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to decodeJpeg.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// No object with a destructor is made between setjmp and the calls that may jump: `rgba` lives in the caller's
// frame and the jump lands here, so nothing is skipped.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, std::size_t maxPixels, std::size_t targetPixels,
                    std::vector<std::uint8_t>& rgba, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(info.image_width) * info.image_height;
    // CMYK and YCCK pictures cannot be turned into RGBA by the library; they are refused like broken files.
    if (info.image_width == 0 || info.image_height == 0 || pixels > maxPixels || info.jpeg_color_space == JCS_CMYK ||
        info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    if (targetPixels > 0) {
        unsigned denominator = 1;
        while (denominator < 8 && pixels / denominator / denominator > targetPixels) denominator *= 2;
        info.scale_num = 1;
        info.scale_denom = denominator;
    }
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    }
    const bool complete = info.output_scanline == info.output_height;
    if (complete) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return complete;
}

std::shared_ptr<ui::Image> decodeJpeg(const std::uint8_t* data, std::size_t size, std::size_t maxPixels,
                                      std::size_t targetPixels) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!decodeJpegInto(data, size, maxPixels, targetPixels, rgba, width, height)) return nullptr;
    return ui::Image::fromPixels(width, height, std::move(rgba), 1);
}

}  // namespace

ImageDecoder::Format ImageDecoder::sniff(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data == nullptr) return Format::Unknown;
    if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Format::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

std::shared_ptr<ui::Image> ImageDecoder::decode(const std::uint8_t* data, std::size_t size, std::size_t maxPixels,
                                                std::size_t targetPixels) {
    switch (sniff(data, size)) {
        case Format::Png: return decodePng(data, size, maxPixels);
        case Format::Jpeg: return decodeJpeg(data, size, maxPixels, targetPixels);
        case Format::Unknown: break;
    }
    return nullptr;
}

}  // namespace platform::media
