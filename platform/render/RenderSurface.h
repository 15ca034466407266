#pragma once
// An owned Cairo image surface (ARGB32, premultiplied) holding one rendered frame.

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::render {

// One pixel, straight (not premultiplied) alpha, 0..255 per channel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// A rectangle of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class RenderSurface {
public:
    RenderSurface() = default;
    // A cleared (fully transparent) surface of width x height pixels; an empty one when either is not positive.
    RenderSurface(int width, int height);
    ~RenderSurface();
    RenderSurface(RenderSurface&& other) noexcept;
    RenderSurface& operator=(RenderSurface&& other) noexcept;
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    bool isEmpty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;
    cairo_surface_t* cairoSurface() const { return surface_; }

    // The pixel at (x, y) in device pixels; a transparent pixel outside the surface.
    Pixel pixel(int x, int y) const;
    // The whole frame as tightly packed RGBA bytes, straight alpha, row by row.
    std::vector<std::uint8_t> rgba() const;
    // Writes the frame as a PNG, creating missing parent folders. False when the surface is empty or writing fails.
    bool writePNG(const std::string& path) const;

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform::render
