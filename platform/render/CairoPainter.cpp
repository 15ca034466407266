/*
 * Implements the Painter interface with Cairo calls on a context that it does not own. Each fill
 * or stroke starts a fresh path, builds it with addRoundedRect or addPath, sets the colour and
 * then fills or strokes. A rect that is not drawable, a clear colour or a line width that is not
 * positive makes the call return without touching the context. Transforms and clips change the
 * context directly, so the caller's save/restore pairs bound them; drawImage and drawText wrap
 * their own changes in save/restore. Images become surfaces through the cache when there is one,
 * else each draw makes and destroys its own.
 */
#include "platform/render/CairoPainter.h"

#include "platform/render/ImageSurfaceCache.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/text/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::render {

using ui::Color;
using ui::Rect;

namespace {

// Rejects NaN or infinite coordinates and a zero width or height.
bool drawable(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()) &&
           r.width() != 0 && r.height() != 0;
}

}  // namespace

CairoPainter::CairoPainter(cairo_t* cr, ImageSurfaceCache* cache) : cr_(cr), cache_(cache) {}

void CairoPainter::save() { cairo_save(cr_); }
void CairoPainter::restore() { cairo_restore(cr_); }
void CairoPainter::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void CairoPainter::scale(double sx, double sy) {
    // A zero factor would make Cairo's matrix non-invertible and put the context into an error
    // state, so that scale is skipped.
    if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
}
void CairoPainter::rotate(double radians) { cairo_rotate(cr_, radians); }

void CairoPainter::concat(const ui::AffineTransform& t) {
    // Skips the identity as a no-op, and any transform with a zero or non-finite determinant,
    // which Cairo cannot invert.
    if (t.isIdentity() || t.determinant() == 0 || !std::isfinite(t.determinant())) return;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
}

void CairoPainter::setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void CairoPainter::addRoundedRect(cairo_t* cr, const Rect& rect, double radius) {
    const double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Limits the radius to half the shorter side: a 100x40 rect with radius 30 gets 20, so its
    // ends become semicircles. The !(r > 0) check sends 0 and NaN to a plain rectangle.
    const double r = std::clamp(radius, 0.0, std::min(x1 - x0, y1 - y0) / 2);
    if (!(r > 0)) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    constexpr double pi = std::numbers::pi;
    // A new sub-path keeps the first arc from being joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    // Four quarter arcs run clockwise from the top-right corner; the straight edges come from the
    // lines Cairo draws between arcs.
    cairo_arc(cr, x1 - r, y0 + r, r, -pi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, pi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, pi / 2, pi);
    cairo_arc(cr, x0 + r, y0 + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void CairoPainter::addPath(cairo_t* cr, const ui::Path& path) {
    using Op = ui::Path::Op;
    for (const auto& e : path.elements()) {
        switch (e.op) {
            case Op::Move:
                cairo_move_to(cr, e.p.x, e.p.y);
                break;
            case Op::Line:
                cairo_line_to(cr, e.p.x, e.p.y);
                break;
            case Op::Curve:
                // A curve with no current point starts at its first control point.
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, e.c1.x, e.c1.y);
                cairo_curve_to(cr, e.c1.x, e.c1.y, e.c2.x, e.c2.y, e.p.x, e.p.y);
                break;
            case Op::Arc:
                // Skips an arc whose radius is zero, negative or NaN.
                if (!(e.radius > 0)) break;
                // Clockwise on a y-down screen is the direction of increasing angle, which is cairo_arc.
                if (e.clockwise) cairo_arc(cr, e.p.x, e.p.y, e.radius, e.startAngle, e.endAngle);
                else cairo_arc_negative(cr, e.p.x, e.p.y, e.radius, e.startAngle, e.endAngle);
                break;
            case Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

void CairoPainter::clipToRect(const Rect& rect) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.maxX() - rect.minX(), rect.maxY() - rect.minY());
    // Intersects with any existing clip; only a restore can widen it again.
    cairo_clip(cr_);
}

void CairoPainter::clipToRoundedRect(const Rect& rect, double radius) {
    cairo_new_path(cr_);
    addRoundedRect(cr_, rect, radius);
    cairo_clip(cr_);
}

// Radius 0 takes the plain-rectangle branch of addRoundedRect.
void CairoPainter::fillRect(const Rect& rect, const Color& color) { fillRoundedRect(rect, 0, color); }

void CairoPainter::fillRoundedRect(const Rect& rect, double radius, const Color& color) {
    if (!drawable(rect) || color.isClear()) return;
    cairo_new_path(cr_);
    addRoundedRect(cr_, rect, radius);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void CairoPainter::strokeRect(const Rect& rect, double lineWidth, const Color& color) {
    strokeRoundedRect(rect, 0, lineWidth, color);
}

void CairoPainter::strokeRoundedRect(const Rect& rect, double radius, double lineWidth, const Color& color) {
    if (!drawable(rect) || color.isClear() || !(lineWidth > 0)) return;
    cairo_new_path(cr_);
    addRoundedRect(cr_, rect, radius);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void CairoPainter::fillPath(const ui::Path& path, const Color& color) {
    if (path.isEmpty() || color.isClear()) return;
    cairo_new_path(cr_);
    addPath(cr_, path);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void CairoPainter::strokePath(const ui::Path& path, double lineWidth, const Color& color) {
    if (path.isEmpty() || color.isClear() || !(lineWidth > 0)) return;
    cairo_new_path(cr_);
    addPath(cr_, path);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    // Sets the cap and join on every stroke so that the outline does not depend on settings left
    // on the shared context.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

void CairoPainter::drawImage(const ui::Image& image, const Rect& rect, double alpha) {
    if (!drawable(rect) || !(alpha > 0)) return;
    // The save lets the restore undo the clip, the transform and the image source together.
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.maxX() - rect.minX(), rect.maxY() - rect.minY());
    cairo_clip(cr_);
    // A picture entirely outside what is drawn (a pager's other pages) is not converted to a surface at all.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The extents are empty when the image rect falls outside the existing clip.
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    if (!(x2 > x1 && y2 > y1)) {
        cairo_restore(cr_);
        return;
    }
    cairo_surface_t* owned = nullptr;
    // The cache owns the surfaces it returns; otherwise `owned` holds the new surface until it is
    // destroyed after the restore.
    cairo_surface_t* surface = cache_ ? cache_->surfaceFor(image) : (owned = ImageSurfaceCache::makeSurface(image));
    if (!surface) {
        cairo_restore(cr_);
        return;
    }
    const double pw = image.pixelWidth(), ph = image.pixelHeight();
    cairo_translate(cr_, rect.minX(), rect.minY());
    // Maps image pixels onto the rect: a 200-pixel-wide image in a rect 100 points wide gets an x
    // scale of 0.5.
    cairo_scale(cr_, (rect.maxX() - rect.minX()) / pw, (rect.maxY() - rect.minY()) / ph);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr_);
    // Pad keeps scaled edges sharp instead of fading them into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Full opacity uses a plain paint; the alpha only matters below 1.
    if (alpha >= 1) cairo_paint(cr_);
    else cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    if (owned) cairo_surface_destroy(owned);
}

void CairoPainter::drawText(const ui::TextLayout& layout, ui::Point origin, const Color& color) {
    PangoLayout* pl = layout.pangoLayout();
    // A missing Pango layout, a clear colour or empty text draws nothing.
    if (!pl || color.isClear() || layout.text().empty()) return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    // The origin becomes the layout's top-left corner.
    cairo_translate(cr_, origin.x, origin.y);
    setColor(cr_, color);
    // The layout was measured on its own context; drawing it as it is keeps drawing and measuring in agreement.
    pango_cairo_show_layout(cr_, pl);
    cairo_restore(cr_);
}

}  // namespace platform::render
