#include "platform/media/ImageDecoder.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace platform::media {

namespace {

// A progressive JPEG keeps every coefficient of the picture while it is read; the decoder's memory is capped so
// that one with a huge frame fails instead of taking hundreds of megabytes.
constexpr long kMaxJpegDecoderMemory = 48L << 20;

// Averages rows of straight RGBA into a smaller picture as they arrive, so only one input row and one row of sums
// exist at a time. Colours are weighted by their alpha: transparent pixels do not darken the ones they meet.
class RowShrinker {
public:
    void start(std::size_t inWidth, std::size_t inHeight, std::size_t outWidth, std::size_t outHeight) {
        inWidth_ = inWidth;
        inHeight_ = inHeight;
        outWidth_ = outWidth;
        outHeight_ = outHeight;
        inRow_ = outRow_ = 0;
        out_.assign(outWidth * outHeight * 4, 0);
        if (!isCopy()) {
            column_.resize(inWidth);
            for (std::size_t x = 0; x < inWidth; ++x) column_[x] = static_cast<std::uint32_t>(x * outWidth / inWidth);
            sums_.assign(outWidth * 4, 0);
            counts_.assign(outWidth, 0);
        }
    }
    // The next row of the input, inWidth * 4 bytes.
    void add(const std::uint8_t* row) {
        if (inRow_ >= inHeight_) return;
        if (isCopy()) {
            std::memcpy(out_.data() + inRow_ * inWidth_ * 4, row, inWidth_ * 4);
            ++inRow_;
            return;
        }
        const std::size_t target = inRow_ * outHeight_ / inHeight_;
        if (target != outRow_) flush();
        outRow_ = target;
        for (std::size_t x = 0; x < inWidth_; ++x, row += 4) {
            const std::uint32_t column = column_[x];
            std::uint64_t* sum = sums_.data() + std::size_t{column} * 4;
            const std::uint64_t alpha = row[3];
            sum[0] += row[0] * alpha;
            sum[1] += row[1] * alpha;
            sum[2] += row[2] * alpha;
            sum[3] += alpha;
            ++counts_[column];
        }
        if (++inRow_ == inHeight_) flush();
    }
    bool complete() const { return inRow_ == inHeight_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    bool isCopy() const { return inWidth_ == outWidth_ && inHeight_ == outHeight_; }
    void flush() {
        std::uint8_t* out = out_.data() + outRow_ * outWidth_ * 4;
        for (std::size_t x = 0; x < outWidth_; ++x, out += 4) {
            std::uint64_t* sum = sums_.data() + x * 4;
            const std::uint64_t count = counts_[x], alpha = sum[3];
            if (count > 0) out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
            if (alpha > 0)
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + alpha / 2) / alpha);
            sum[0] = sum[1] = sum[2] = sum[3] = 0;
            counts_[x] = 0;
        }
    }

    std::size_t inWidth_ = 0, inHeight_ = 0, outWidth_ = 0, outHeight_ = 0;
    std::size_t inRow_ = 0, outRow_ = 0;
    std::vector<std::uint32_t> column_;  // the output column of each input column
    std::vector<std::uint64_t> sums_;    // per output column: red, green and blue times alpha, and alpha
    std::vector<std::uint32_t> counts_;  // input pixels in each output column's sums
    std::vector<std::uint8_t> out_;
};

struct Decoded {
    RowShrinker shrinker;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> whole;  // an interlaced PNG, read at once
    std::vector<png_bytep> rows;
    std::uint32_t width = 0;  // of the file
    std::uint32_t height = 0;
    std::size_t outWidth = 0;
    std::size_t outHeight = 0;

    // The size to decode at; false when the allowance refuses the picture.
    bool plan(std::uint32_t fileWidth, std::uint32_t fileHeight, ImageDecoder::Target target,
              const ImageDecoder::Allowance& allowance) {
        width = fileWidth;
        height = fileHeight;
        ui::Size size = ImageDecoder::decodedSize(fileWidth, fileHeight, target);
        if (allowance) {
            const auto pixels = static_cast<std::size_t>(size.width * size.height);
            const std::size_t allowed = allowance(pixels);
            if (allowed == 0) return false;
            if (allowed < pixels) {
                target.maxPixels = allowed;
                size = ImageDecoder::decodedSize(fileWidth, fileHeight, target);
            }
        }
        outWidth = static_cast<std::size_t>(size.width);
        outHeight = static_cast<std::size_t>(size.height);
        return true;
    }
    std::shared_ptr<ui::Image> image() {
        return ui::Image::fromPixels(static_cast<int>(outWidth), static_cast<int>(outHeight), shrinker.take(),
                                     ui::Size{static_cast<double>(width), static_cast<double>(height)});
    }
};

// --- PNG ---------------------------------------------------------------------------------------------------------

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

[[noreturn]] void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

bool fitsLimits(std::uint32_t width, std::uint32_t height, std::size_t maxPixels) {
    return width > 0 && height > 0 && width <= ImageDecoder::kMaxWidth &&
           static_cast<std::uint64_t>(width) * height <= maxPixels;
}

// libpng reports errors by jumping back here: every object that outlives the jump lives in `out`, made by the
// caller before it.
bool decodePngInto(const std::uint8_t* data, std::size_t size, std::size_t maxPixels,
                   const ImageDecoder::Target& target, const ImageDecoder::Allowance& allowance, Decoded& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, pngRead);
    png_set_user_limits(png, ImageDecoder::kMaxWidth, 0x7fffffff);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    if (!fitsLimits(width, height, maxPixels) ||
        (interlaced && static_cast<std::uint64_t>(width) * height > ImageDecoder::kMaxInterlacedPixels)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Whatever the file holds becomes 8-bit RGBA in the screen's sRGB.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_DEFAULT_sRGB);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = std::size_t{width} * 4;
    if (png_get_rowbytes(png, info) != stride) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (!out.plan(width, height, target, allowance)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.shrinker.start(width, height, out.outWidth, out.outHeight);
    if (interlaced) {
        out.whole.resize(stride * height);
        out.rows.resize(height);
        for (std::size_t y = 0; y < height; ++y) out.rows[y] = out.whole.data() + y * stride;
        png_read_image(png, out.rows.data());
        for (std::size_t y = 0; y < height; ++y) out.shrinker.add(out.rows[y]);
    } else {
        out.row.resize(stride);
        for (std::size_t y = 0; y < height; ++y) {
            png_read_row(png, out.row.data(), nullptr);
            out.shrinker.add(out.row.data());
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out.shrinker.complete();
}

// --- JPEG --------------------------------------------------------------------------------------------------------

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to decodeJpegInto.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// As for PNG, nothing with a destructor is made between setjmp and the calls that may jump.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, std::size_t maxPixels,
                    const ImageDecoder::Target& target, const ImageDecoder::Allowance& allowance, Decoded& out) {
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
    info.mem->max_memory_to_use = kMaxJpegDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // CMYK and YCCK pictures cannot be turned into RGBA by the library; they are refused like broken files.
    if (!fitsLimits(info.image_width, info.image_height, maxPixels) || info.jpeg_color_space == JCS_CMYK ||
        info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!out.plan(info.image_width, info.image_height, target, allowance)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    // The decoder scales by n/8 almost for free: the smallest n that still covers the size wanted, the rest is
    // averaged as the rows come.
    info.scale_denom = 8;
    for (unsigned numerator = 1; numerator <= 8; ++numerator) {
        info.scale_num = numerator;
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= out.outWidth && info.output_height >= out.outHeight) break;
    }
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width, height = info.output_height;
    out.outWidth = std::min(out.outWidth, width);
    out.outHeight = std::min(out.outHeight, height);
    out.shrinker.start(width, height, out.outWidth, out.outHeight);
    out.row.resize(width * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        out.shrinker.add(out.row.data());
    }
    const bool complete = info.output_scanline == info.output_height;
    if (complete) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return complete && out.shrinker.complete();
}

}  // namespace

ImageDecoder::Format ImageDecoder::sniff(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data == nullptr) return Format::Unknown;
    if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Format::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

ui::Size ImageDecoder::decodedSize(std::uint32_t width, std::uint32_t height, const Target& target) {
    if (width == 0 || height == 0) return {0, 0};
    const double w = width, h = height;
    double scale = 1;
    if (target.width > 0 || target.height > 0) {
        const double sx = target.width > 0 ? target.width / w : 0;
        const double sy = target.height > 0 ? target.height / h : 0;
        scale = std::min(1.0, std::max(sx, sy));
    }
    // A hair below the exact product, so that 640 / 1280 * 1280 stays 640.
    double outW = std::clamp(std::ceil(w * scale - 1e-6), 1.0, w);
    double outH = std::clamp(std::ceil(h * scale - 1e-6), 1.0, h);
    const double most = static_cast<double>(target.maxPixels);
    if (target.maxPixels > 0 && outW * outH > most) {
        const double fit = std::sqrt(most / (w * h));
        outW = std::clamp(std::floor(w * fit), 1.0, w);
        outH = std::clamp(std::floor(h * fit), 1.0, h);
        // A sliver one pixel across gives up its proportions rather than the bound.
        if (outW * outH > most) {
            if (outW >= outH) outW = std::max(1.0, std::floor(most / outH));
            else outH = std::max(1.0, std::floor(most / outW));
        }
    }
    return {outW, outH};
}

std::shared_ptr<ui::Image> ImageDecoder::decode(const std::uint8_t* data, std::size_t size, std::size_t maxPixels,
                                                const Target& target, const Allowance& allowance) {
    Decoded out;
    switch (sniff(data, size)) {
        case Format::Png:
            if (!decodePngInto(data, size, maxPixels, target, allowance, out)) return nullptr;
            return out.image();
        case Format::Jpeg:
            if (!decodeJpegInto(data, size, maxPixels, target, allowance, out)) return nullptr;
            return out.image();
        case Format::Unknown: break;
    }
    return nullptr;
}

}  // namespace platform::media
