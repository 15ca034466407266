#pragma once
// Draws a view tree with Cairo: backgrounds, rounded corners, borders, layer shadows, each view's own content
// (View::draw), subviews in z order (subview order, then zPosition), group opacity, transforms, and clipping
// where a view masks to bounds. A window also gets the 20-point status strip on top unless the application hides
// the status bar. Layout runs first (layoutIfNeeded on the root).

#include "platform/render/ImageSurfaceCache.h"
#include "platform/render/RenderSurface.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/TextLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform::ui {
class View;
}

namespace platform::render {

class Renderer {
public:
    // The height of the status strip in points.
    static constexpr double kStatusBarHeight = 20;

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders `root` (its bounds size at `scale` pixels per point) into a new surface. A window root is drawn on
    // black, with the status strip; any other root on transparency.
    RenderSurface render(ui::View& root, double scale = 2);
    // Renders a stack of roots (windows in level order, the last on top) into one surface of `size` points;
    // the status strip goes on top when `statusBar` holds.
    RenderSurface renderStack(const std::vector<std::shared_ptr<ui::View>>& roots, ui::Size size, double scale,
                              bool statusBar);
    // The same into `frame`, which is kept when it has the size asked for (a window host draws every frame over
    // the last one instead of setting aside megabytes each time) and replaced when not; empty when nothing can
    // be drawn. The frame shows just what a new surface would.
    void renderStack(RenderSurface& frame, const std::vector<std::shared_ptr<ui::View>>& roots, ui::Size size,
                     double scale, bool statusBar);
    // Draws only `parts` (device pixels) of the kept `frame` again, just as a whole render shows them; parts that
    // reach the status strip grow to the whole strip (its ink follows what is under all of it), and parts that
    // overlap are joined. False, with nothing drawn, when `frame` is not kept at this size.
    bool renderStackParts(RenderSurface& frame, std::vector<PixelRect>& parts,
                          const std::vector<std::shared_ptr<ui::View>>& roots, ui::Size size, double scale,
                          bool statusBar);
    // The device pixels (rounded out) that what `views` draw covers on a frame of `roots` at `scale`: each view
    // with its subviews, wherever its transforms place it, its own clipping left aside (it may just have
    // changed). Views in none of `roots` cover nothing. None when it cannot be told (a shadow reaches out): the
    // whole frame is to be drawn. A view that says nothing of where it draws draws in its bounds, as on the phone.
    std::optional<std::vector<PixelRect>> changedParts(const std::vector<std::shared_ptr<const ui::View>>& views,
                                                       const std::vector<std::shared_ptr<ui::View>>& roots,
                                                       double scale) const;
    // The status strip's device pixels on a frame of `size` points at `scale`.
    static PixelRect statusBarPart(ui::Size size, double scale);

    // Draws `root` onto `cr`, whose transform maps the root's coordinates (points) to pixels.
    void draw(cairo_t* cr, ui::View& root);
    // Draws the status strip (time and battery) across `width` points at the top of `cr`'s user space, in white
    // when `lightContent` holds, else in black.
    void drawStatusBar(cairo_t* cr, double width, bool lightContent);

    // Renders `root` and writes it as a PNG; false when there is nothing to draw or writing fails.
    static bool writePNG(ui::View& root, const std::string& path, double scale = 2);

    // Whether a window root gets the status strip (on by default; the application's flag can still hide it).
    void setDrawsStatusBar(bool draws) { drawsStatusBar_ = draws; }
    bool drawsStatusBar() const { return drawsStatusBar_; }

private:
    void drawView(cairo_t* cr, ui::View& view);
    // `clipOutside`: the visible area (device space) when the view's bounds lie wholly outside it.
    void drawViewContents(cairo_t* cr, ui::View& view, std::optional<ui::Rect> clipOutside);
    void drawStatusBarOver(RenderSurface& surface, double width, double scale);
    // Paints the base (black under windows, transparency otherwise) and draws `roots` over it on `cr`.
    void drawStack(cairo_t* cr, const std::vector<std::shared_ptr<ui::View>>& roots, double scale, bool cleared);

    ImageSurfaceCache images_;
    bool drawsStatusBar_ = true;
    // The status strip's texts, laid out once (the time again when its minute changes): every frame shows them.
    std::string statusTime_;
    std::optional<ui::TextLayout> statusTimeLayout_;
    std::optional<ui::TextLayout> statusPercentLayout_;
};

}  // namespace platform::render
