// The web view's HTML engine: any page text is parsed (nesting bounded), laid out at two widths, drawn through
// the Cairo painter and hit-tested, never crashing or running away.
#include "platform/render/CairoPainter.h"
#include "platform/web/HtmlDocument.h"
#include "platform/ui/graphics/Image.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ui;
    const std::string html(reinterpret_cast<const char*>(data), size);
    HtmlDocument document(html, "http://127.0.0.1/details/page.html");
    // A picture the page may name, so that drawing pictures is exercised too.
    for (const auto& url : document.imageURLs()) document.setImage(url, Image::withColor(Color::black(), {40, 20}));
    document.layout(320, 480);
    const Size laidOut = document.layout(160, 240);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 240);
    cairo_t* cr = cairo_create(surface);
    {
        platform::render::CairoPainter painter(cr);
        document.draw(painter, Rect(0, 0, 160, 240));
        document.draw(painter, Rect(0, laidOut.height / 2, 160, 240));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    (void)document.linkAt(Point{10, 10});
    (void)document.boxesOf("a");
    (void)document.boxesOf(html.substr(0, 32));
    return 0;
}
