#pragma once
// The drawing surface a view draws its own content on (implemented by the renderer over Cairo).
// Coordinates are the view's own (bounds) coordinates in points; the renderer sets up the view's transform,
// alpha and clipping before calling View::draw.

#include "platform/ui/graphics/Color.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Path.h"

namespace platform::ui {

class Image;
class TextLayout;

class Painter {
public:
    virtual ~Painter() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double radians) = 0;
    virtual void concat(const AffineTransform& transform) = 0;

    virtual void clipToRect(const Rect& rect) = 0;
    virtual void clipToRoundedRect(const Rect& rect, double radius) = 0;

    virtual void fillRect(const Rect& rect, const Color& color) = 0;
    virtual void fillRoundedRect(const Rect& rect, double radius, const Color& color) = 0;
    virtual void strokeRect(const Rect& rect, double lineWidth, const Color& color) = 0;
    virtual void strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Color& color) = 0;
    virtual void fillPath(const Path& path, const Color& color) = 0;
    virtual void strokePath(const Path& path, double lineWidth, const Color& color) = 0;

    // Draws the whole image scaled into `rect` (callers work out content modes and clip as needed).
    virtual void drawImage(const Image& image, const Rect& rect, double alpha = 1) = 0;
    // Draws laid-out text with its top-left corner at `origin`.
    virtual void drawText(const TextLayout& layout, Point origin, const Color& color) = 0;
};

}  // namespace platform::ui
