#include "platform/render/Renderer.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Date.h"
#include "platform/render/CairoPainter.h"
#include "platform/ui/views/View.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

namespace platform::render {

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

bool isWindow(const View& view) { return view.isKindOfClass("Window"); }

bool finiteRect(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// The device-space box of a user-space rectangle under the current transform.
Rect deviceBox(cairo_t* cr, const Rect& r) {
    std::array<std::array<double, 2>, 4> p{{{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()},
                                            {r.maxX(), r.maxY()}}};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (auto& q : p) {
        cairo_user_to_device(cr, &q[0], &q[1]);
        x0 = std::min(x0, q[0]);
        y0 = std::min(y0, q[1]);
        x1 = std::max(x1, q[0]);
        y1 = std::max(y1, q[1]);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect deviceClip(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Superview coordinates -> the view's bounds coordinates on `cr`: about the centre, through the transform. False
// (and `cr` unchanged) when the view cannot be placed: bounds or centre not finite, a degenerate transform.
bool enterView(cairo_t* cr, const View& view) {
    const Rect b = view.bounds();
    const ui::Point c = view.center();
    if (!finiteRect(b) || !std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    const ui::AffineTransform& t = view.transform();
    if (!t.isIdentity()) {
        const double det = t.determinant();
        if (det == 0 || !std::isfinite(det)) return false;
    }
    cairo_translate(cr, c.x, c.y);
    if (!t.isIdentity()) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_transform(cr, &m);
    }
    cairo_translate(cr, -b.width() / 2 - b.x(), -b.height() / 2 - b.y());
    return true;
}

// The device-space box of what `view` and its subviews paint, `cr` being in the view's bounds coordinates; an
// empty box when nothing, none when it cannot be told (a shadow). `Drawn`: what they paint now, none when a view
// does not say where it draws. `Changed` (for a change of the view's drawing): a view that does not say where it
// draws draws in its bounds (as a phone's view draws into its bounds-sized layer), and the changed view's own
// clipping is left aside (it may be what changed).
enum class Painted { Drawn, Changed };
std::optional<Rect> paintedBox(cairo_t* cr, const View& view, Painted kind, bool top = true) {
    const Rect b = view.bounds();
    if (view.layerShadowOpacity() > 0) return std::nullopt;
    Rect box;
    const auto add = [&box](const Rect& r) {
        if (r.isEmpty()) return;
        box = box.isEmpty() ? r : box.unionWith(r);
    };
    auto extent = view.drawingExtent(b);
    if (!extent && kind == Painted::Drawn) return std::nullopt;
    add(deviceBox(cr, extent.value_or(b)));
    const bool background = view.backgroundColor() && !view.backgroundColor()->isClear();
    if (background || view.borderWidth() > 0) add(deviceBox(cr, b));
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || !(sub->alpha() > 0)) continue;
        cairo_save(cr);
        std::optional<Rect> subBox = Rect{};
        if (enterView(cr, *sub)) subBox = paintedBox(cr, *sub, kind, false);
        cairo_restore(cr);
        if (!subBox) return std::nullopt;
        add(*subBox);
    }
    const bool clips = view.masksToBounds() && !(kind == Painted::Changed && top);
    if (clips && !box.isEmpty()) box = box.intersection(deviceBox(cr, b));
    return box;
}

// The whole pixels that `r` touches, one more around for antialiasing, within `w` x `h`.
PixelRect roundOut(const Rect& r, int w, int h) {
    if (r.isEmpty() || !finiteRect(r)) return {};
    const double x0 = std::clamp(std::floor(r.minX()) - 1, 0.0, double(w));
    const double y0 = std::clamp(std::floor(r.minY()) - 1, 0.0, double(h));
    const double x1 = std::clamp(std::ceil(r.maxX()) + 1, 0.0, double(w));
    const double y1 = std::clamp(std::ceil(r.maxY()) + 1, 0.0, double(h));
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

PixelRect joined(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

// Empty parts dropped, overlapping ones joined into their box until none overlap.
void joinParts(std::vector<PixelRect>& parts) {
    std::erase_if(parts, [](const PixelRect& r) { return r.isEmpty(); });
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < parts.size() && !again; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !again; ++j)
                if (overlap(parts[i], parts[j])) {
                    parts[i] = joined(parts[i], parts[j]);
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    again = true;
                }
    }
}

// Paints the layer shadow of the content in `content`: the content's alpha, offset, softened over `radius`.
void paintShadow(cairo_t* cr, cairo_pattern_t* content, const View& view) {
    const Color c = view.layerShadowColor();
    const double opacity = std::clamp(view.layerShadowOpacity(), 0.0, 1.0) * c.a;
    if (!(opacity > 0)) return;
    const ui::Size offset = view.layerShadowOffset();
    const double radius = std::max(0.0, view.layerShadowRadius());
    cairo_push_group(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // A small Gaussian-weighted grid of offset copies stands in for the blur.
    constexpr int n = 2;  // samples -n..n on each axis
    const double step = radius > 0 ? radius / (n + 0.5) : 0;
    double weights[2 * n + 1];
    double total = 0;
    for (int i = -n; i <= n; ++i) total += (weights[i + n] = std::exp(-0.5 * i * i));
    for (double& w : weights) w /= total;
    const int limit = radius > 0 ? n : 0;
    for (int i = -limit; i <= limit; ++i) {
        for (int j = -limit; j <= limit; ++j) {
            const double w = limit == 0 ? 1 : weights[i + n] * weights[j + n];
            cairo_save(cr);
            cairo_translate(cr, offset.width + i * step, offset.height + j * step);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, w);
            cairo_mask(cr, content);
            cairo_restore(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
}

}  // namespace

RenderSurface Renderer::render(View& root, double scale) {
    root.layoutIfNeeded();
    const ui::Size size = root.bounds().size;
    const bool window = isWindow(root);
    RenderSurface surface = renderStack({root.sharedFromThis()}, size, scale, window && drawsStatusBar_);
    return surface;
}

RenderSurface Renderer::renderStack(const std::vector<std::shared_ptr<View>>& roots, ui::Size size, double scale,
                                    bool statusBar) {
    RenderSurface surface;
    renderStack(surface, roots, size, scale, statusBar);
    return surface;
}

void Renderer::renderStack(RenderSurface& frame, const std::vector<std::shared_ptr<View>>& roots, ui::Size size,
                           double scale, bool statusBar) {
    if (!(scale > 0) || !std::isfinite(scale) || !(size.width > 0) || !(size.height > 0) ||
        !std::isfinite(size.width) || !std::isfinite(size.height)) {
        frame = RenderSurface();
        return;
    }
    const double limit = 16384;
    const int w = static_cast<int>(std::ceil(std::min(size.width * scale, limit)));
    const int h = static_cast<int>(std::ceil(std::min(size.height * scale, limit)));
    const bool kept = !frame.isEmpty() && frame.width() == w && frame.height() == h;
    if (!kept) frame = RenderSurface(w, h);
    if (frame.isEmpty()) return;
    cairo_t* cr = cairo_create(frame.cairoSurface());
    drawStack(cr, roots, scale, !kept);
    cairo_destroy(cr);
    if (statusBar && !Application::shared().isStatusBarHidden()) drawStatusBarOver(frame, size.width, scale);
}

void Renderer::drawStack(cairo_t* cr, const std::vector<std::shared_ptr<View>>& roots, double scale, bool cleared) {
    const bool anyWindow = std::any_of(roots.begin(), roots.end(), [](const auto& r) { return r && isWindow(*r); });
    if (anyWindow) {
        // Opaque black covers whatever the kept frame showed.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    } else if (!cleared) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_scale(cr, scale, scale);
    for (const auto& root : roots) {
        if (!root) continue;
        root->layoutIfNeeded();
        draw(cr, *root);
    }
}

PixelRect Renderer::statusBarPart(ui::Size size, double scale) {
    return {0, 0, static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(kStatusBarHeight * scale))};
}

bool Renderer::renderStackParts(RenderSurface& frame, std::vector<PixelRect>& parts,
                                const std::vector<std::shared_ptr<View>>& roots, ui::Size size, double scale,
                                bool statusBar) {
    if (!(scale > 0) || !std::isfinite(scale) || !(size.width > 0) || !(size.height > 0) ||
        !std::isfinite(size.width) || !std::isfinite(size.height) || frame.isEmpty())
        return false;
    const double limit = 16384;
    const int w = static_cast<int>(std::ceil(std::min(size.width * scale, limit)));
    const int h = static_cast<int>(std::ceil(std::min(size.height * scale, limit)));
    if (frame.width() != w || frame.height() != h) return false;
    for (PixelRect& r : parts) {
        const int x0 = std::clamp(r.x, 0, w), y0 = std::clamp(r.y, 0, h);
        r = {x0, y0, std::clamp(r.x + r.width, 0, w) - x0, std::clamp(r.y + r.height, 0, h) - y0};
    }
    const bool showsStatusBar = statusBar && !Application::shared().isStatusBarHidden();
    PixelRect strip = statusBarPart(size, scale);
    strip = {0, 0, std::min(strip.width, w), std::min(strip.height, h)};
    const bool reachesStrip =
        showsStatusBar && std::any_of(parts.begin(), parts.end(), [&](const PixelRect& r) { return overlap(r, strip); });
    if (reachesStrip) parts.push_back(strip);
    joinParts(parts);
    if (parts.empty()) return true;
    // Each part is drawn on a surface of its own, a little larger, placed where it lies, and copied in: Cairo cuts
    // shapes at the edge of what it draws on (a clip or a surface), and the pixels along the cut get a shade other
    // than a whole frame gives them.
    constexpr int kMargin = 2;
    cairo_t* out = cairo_create(frame.cairoSurface());
    cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
    for (const PixelRect& r : parts) {
        RenderSurface piece(r.width + 2 * kMargin, r.height + 2 * kMargin);
        if (piece.isEmpty()) continue;
        cairo_surface_set_device_offset(piece.cairoSurface(), kMargin - r.x, kMargin - r.y);
        cairo_t* cr = cairo_create(piece.cairoSurface());
        drawStack(cr, roots, scale, true);
        cairo_destroy(cr);
        cairo_surface_set_device_offset(piece.cairoSurface(), 0, 0);
        cairo_set_source_surface(out, piece.cairoSurface(), r.x - kMargin, r.y - kMargin);
        cairo_rectangle(out, r.x, r.y, r.width, r.height);
        cairo_fill(out);
    }
    cairo_destroy(out);
    if (reachesStrip) drawStatusBarOver(frame, size.width, scale);
    return true;
}

std::optional<std::vector<PixelRect>> Renderer::changedParts(const std::vector<std::shared_ptr<const View>>& views,
                                                             const std::vector<std::shared_ptr<View>>& roots,
                                                             double scale) const {
    std::vector<PixelRect> parts;
    if (views.empty()) return parts;
    if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
    // A context only for its transforms: nothing is drawn on it.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(probe);
    cairo_surface_destroy(probe);
    bool told = true;
    for (const auto& view : views) {
        std::vector<std::shared_ptr<const View>> chain{view};
        while (auto up = chain.back()->superview()) chain.push_back(std::move(up));
        const View* root = chain.back().get();
        const auto shown = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
        if (shown == roots.end()) continue;
        const Rect size = (*shown)->bounds();
        cairo_identity_matrix(cr);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -size.x(), -size.y());
        bool placed = true;
        for (auto it = chain.rbegin() + 1; it != chain.rend() && placed; ++it) placed = enterView(cr, **it);
        if (!placed) continue;  // drawn nowhere
        const auto box = paintedBox(cr, *view, Painted::Changed);
        if (!box) {
            told = false;
            break;
        }
        parts.push_back(roundOut(*box, 16384, 16384));
    }
    cairo_destroy(cr);
    if (!told) return std::nullopt;
    joinParts(parts);
    return parts;
}

void Renderer::draw(cairo_t* cr, View& root) {
    cairo_save(cr);
    // The root is drawn at the origin, whatever its frame says.
    const Rect b = root.bounds();
    cairo_translate(cr, -b.x(), -b.y());
    drawViewContents(cr, root, std::nullopt);
    cairo_restore(cr);
}

void Renderer::drawView(cairo_t* cr, View& view) {
    if (view.isHidden() || !(view.alpha() > 0)) return;
    const Rect b = view.bounds();
    cairo_save(cr);
    if (!enterView(cr, view)) {  // a view that cannot be placed draws nothing
        cairo_restore(cr);
        return;
    }
    // A view that clips its subviews and lies outside the visible area draws nothing; skip its tree. Any other
    // view outside it still has its subviews drawn, which may reach into it.
    const Rect clip = deviceClip(cr);
    const bool outside = !deviceBox(cr, b).insetBy(-1, -1).intersects(clip);
    if (outside && view.masksToBounds() && view.layerShadowOpacity() <= 0) {
        cairo_restore(cr);
        return;
    }
    drawViewContents(cr, view, outside ? std::optional<Rect>(clip) : std::nullopt);
    cairo_restore(cr);
}

void Renderer::drawViewContents(cairo_t* cr, View& view, std::optional<Rect> clipOutside) {
    const Rect b = view.bounds();
    const double alpha = std::clamp(view.alpha(), 0.0, 1.0);
    const bool shadow = view.layerShadowOpacity() > 0;
    const bool group = alpha < 1 || shadow;
    // The view's own drawing is left out when it lies outside the visible area (`clipOutside`, in device space):
    // background and border stay within the bounds, and draw() within its extent. A group (fading, shadow) is
    // drawn whole.
    bool ownHidden = clipOutside && !group;
    if (ownHidden) {
        const auto extent = view.drawingExtent(b);
        ownHidden = extent && !deviceBox(cr, *extent).insetBy(-1, -1).intersects(*clipOutside);
    }
    // A fading group covers only what the view and its subviews paint: outside that it would be transparent, and
    // a group the size of the window (a hiding HUD over the whole screen) costs a full-window blend each frame.
    std::optional<Rect> groupBox;
    if (group && !shadow) groupBox = paintedBox(cr, view, Painted::Drawn);
    if (groupBox) {
        if (groupBox->isEmpty()) return;
        cairo_save(cr);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        const double x0 = std::floor(groupBox->minX()) - 1, y0 = std::floor(groupBox->minY()) - 1;
        cairo_rectangle(cr, x0, y0, std::ceil(groupBox->maxX()) + 1 - x0, std::ceil(groupBox->maxY()) + 1 - y0);
        cairo_restore(cr);
        cairo_clip(cr);
    }
    if (group) cairo_push_group(cr);

    const double radius = std::max(0.0, view.cornerRadius());
    if (const auto& bg = view.backgroundColor(); !ownHidden && bg && !bg->isClear()) {
        cairo_new_path(cr);
        CairoPainter::addRoundedRect(cr, b, radius);
        CairoPainter::setColor(cr, *bg);
        cairo_fill(cr);
    }

    cairo_save(cr);
    if (view.masksToBounds()) {
        cairo_new_path(cr);
        CairoPainter::addRoundedRect(cr, b, radius);
        cairo_clip(cr);
    }
    if (!ownHidden) {
        CairoPainter painter(cr, &images_);
        cairo_save(cr);
        view.draw(painter, b);
        cairo_restore(cr);
    }
    // Copies: drawing must not be disturbed by a view changing its subviews.
    std::vector<std::shared_ptr<View>> subviews = view.subviews();
    std::stable_sort(subviews.begin(), subviews.end(),
                     [](const auto& l, const auto& r) { return l->zPosition() < r->zPosition(); });
    for (const auto& sub : subviews) drawView(cr, *sub);
    cairo_restore(cr);

    // The border is drawn over the content and subviews, inside the bounds.
    const double bw = view.borderWidth();
    if (!ownHidden && bw > 0 && !view.borderColor().isClear()) {
        const double inset = std::min(bw, std::min(b.width(), b.height()) / 2) / 2;
        cairo_new_path(cr);
        CairoPainter::addRoundedRect(cr, b.insetBy(inset, inset), std::max(0.0, radius - inset));
        CairoPainter::setColor(cr, view.borderColor());
        cairo_set_line_width(cr, std::min(bw, std::min(b.width(), b.height())));
        cairo_stroke(cr);
    }

    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        const bool fade = alpha < 1 && shadow;  // the shadow fades with the view: one more group
        if (fade) cairo_push_group(cr);
        if (shadow) paintShadow(cr, content, view);
        cairo_set_source(cr, content);
        if (shadow) cairo_paint(cr);
        else cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(content);
        if (fade) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
    }
    if (groupBox) cairo_restore(cr);
}

void Renderer::drawStatusBarOver(RenderSurface& surface, double width, double scale) {
    // The strip's content is light over a dark background and dark over a light one.
    const int w = surface.width();
    const int h = std::min(surface.height(), static_cast<int>(kStatusBarHeight * scale));
    double sum = 0;
    int count = 0;
    for (int y = 0; y < h; y += 3) {
        for (int x = 0; x < w; x += 7) {
            const Pixel p = surface.pixel(x, y);
            sum += (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0;
            ++count;
        }
    }
    const bool light = count > 0 && sum / count < 0.6;
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_scale(cr, scale, scale);
    drawStatusBar(cr, width, light);
    cairo_destroy(cr);
}

void Renderer::drawStatusBar(cairo_t* cr, double width, bool lightContent) {
    const Color ink = lightContent ? Color::white() : Color::black();
    cairo_save(cr);
    CairoPainter painter(cr);

    // Time of day in the machine's own time zone, centred (dates the app shows keep the zone they are given).
    const auto seconds = static_cast<std::time_t>(std::floor(Date::now()));
    std::tm local{};
    char time[8] = "";
    if (localtime_r(&seconds, &local) != nullptr) std::strftime(time, sizeof time, "%H:%M", &local);
    if (!statusTimeLayout_ || statusTime_ != time) {
        statusTime_ = time;
        statusTimeLayout_ = ui::TextLayout::create(time, ui::Font::boldSystemFont(12));
    }
    const ui::Size ts = statusTimeLayout_->size();
    painter.drawText(*statusTimeLayout_, {(width - ts.width) / 2, (kStatusBarHeight - ts.height) / 2}, ink);

    // Signal bars on the left.
    for (int i = 0; i < 4; ++i) {
        const double barH = 3 + i * 2;
        painter.fillRect({6 + i * 4.0, 14 - barH, 3, barH}, ink);
    }

    // Battery on the right: outline, charge and terminal nub.
    const Rect body{width - 31, 5, 22, 10};
    painter.strokeRoundedRect(body.insetBy(0.5, 0.5), 2.5, 1, ink);
    painter.fillRoundedRect(body.insetBy(2, 2), 1, ink);
    painter.fillRoundedRect({body.maxX() + 1, 8, 1.5, 4}, 0.75, ink);
    if (!statusPercentLayout_) statusPercentLayout_ = ui::TextLayout::create("100%", ui::Font::systemFont(11));
    const ui::Size ps = statusPercentLayout_->size();
    painter.drawText(*statusPercentLayout_, {body.minX() - 3 - ps.width, (kStatusBarHeight - ps.height) / 2}, ink);
    cairo_restore(cr);
}

bool Renderer::writePNG(View& root, const std::string& path, double scale) {
    Renderer renderer;
    const RenderSurface surface = renderer.render(root, scale);
    return surface.writePNG(path);
}

}  // namespace platform::render
