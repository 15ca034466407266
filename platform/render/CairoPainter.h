#pragma once
// The Painter over a Cairo context. Coordinates are points; the context's current transform maps them to pixels.

#include "platform/ui/graphics/Painter.h"

typedef struct _cairo cairo_t;

namespace platform::render {

class ImageSurfaceCache;

class CairoPainter : public ui::Painter {
public:
    // Draws on `cr` (not owned). Images are converted through `cache` when given, else on every draw.
    explicit CairoPainter(cairo_t* cr, ImageSurfaceCache* cache = nullptr);

    cairo_t* context() const { return cr_; }

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void rotate(double radians) override;
    void concat(const ui::AffineTransform& transform) override;

    void clipToRect(const ui::Rect& rect) override;
    void clipToRoundedRect(const ui::Rect& rect, double radius) override;

    void fillRect(const ui::Rect& rect, const ui::Color& color) override;
    void fillRoundedRect(const ui::Rect& rect, double radius, const ui::Color& color) override;
    void strokeRect(const ui::Rect& rect, double lineWidth, const ui::Color& color) override;
    void strokeRoundedRect(const ui::Rect& rect, double radius, double lineWidth, const ui::Color& color) override;
    void fillPath(const ui::Path& path, const ui::Color& color) override;
    void strokePath(const ui::Path& path, double lineWidth, const ui::Color& color) override;

    void drawImage(const ui::Image& image, const ui::Rect& rect, double alpha = 1) override;
    void drawText(const ui::TextLayout& layout, ui::Point origin, const ui::Color& color) override;

    // Adds a rectangle with corners of `radius` (clamped to half the shorter side) to the current path.
    static void addRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius);
    static void addPath(cairo_t* cr, const ui::Path& path);
    static void setColor(cairo_t* cr, const ui::Color& color);

private:
    cairo_t* cr_;
    ImageSurfaceCache* cache_;
};

}  // namespace platform::render
