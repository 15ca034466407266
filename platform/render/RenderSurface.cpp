/*
 * Owns one Cairo ARGB32 surface, or none (nullptr) after a bad size, a failed creation or a move.
 * A move hands the pointer on and leaves the source empty, so exactly one owner destroys it.
 * Readers flush pending drawing and then turn premultiplied words into straight-alpha pixels
 * through decode().
 */
#include "platform/render/RenderSurface.h"

#include <cairo.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace platform::render {

namespace {

// Undoes premultiplication with rounding: channel 100 at alpha 128 gives (25500+64)/128 = 199.
// Alpha 0 returns 0 to avoid dividing by zero.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

// Alpha is in the top byte, then red, green and blue.
Pixel decode(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    return {unpremultiply((argb >> 16) & 0xff, a), unpremultiply((argb >> 8) & 0xff, a), unpremultiply(argb & 0xff, a),
            static_cast<std::uint8_t>(a)};
}

}  // namespace

RenderSurface::RenderSurface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure Cairo returns a surface in an error state, not null. It is destroyed and surface_
    // stays null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_ = s;
}

RenderSurface::~RenderSurface() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The source is left null so its destructor does nothing.
RenderSurface::RenderSurface(RenderSurface&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

RenderSurface& RenderSurface::operator=(RenderSurface&& other) noexcept {
    // Without this check, a self-move would destroy the surface and then keep the dangling
    // pointer.
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int RenderSurface::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }

int RenderSurface::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

Pixel RenderSurface::pixel(int x, int y) const {
    // Any miss returns Pixel{}, all zero.
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {};
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Rows are addressed by stride, which may exceed width*4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    return decode(row[x]);
}

std::vector<std::uint8_t> RenderSurface::rgba() const {
    std::vector<std::uint8_t> out;
    if (!surface_) return out;
    cairo_surface_flush(surface_);
    const int w = width(), h = height();
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Exactly w*h*4 bytes, with no row padding.
    out.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const Pixel p = decode(row[x]);
            out.insert(out.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return out;
}

bool RenderSurface::writePNG(const std::string& path) const {
    if (!surface_ || path.empty()) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // Errors are kept in ec. If the folder is missing, the write that follows fails and false is
    // returned.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::render
