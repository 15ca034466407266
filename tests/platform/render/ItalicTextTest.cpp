#include "platform/render/CairoPainter.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

namespace platform::render {
namespace {

using ui::Font;
using ui::TextLayout;

// The pixels of `text` drawn in `font`, black on white, on a surface of its own.
std::string drawn(const std::string& text, const Font& font) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    {
        CairoPainter painter(cr);
        painter.drawText(TextLayout::create(text, font), {4, 4}, ui::Color::black());
    }
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    std::string pixels(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * 40);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

// The family has no italic face: italic text is slanted from the upright one, Latin and Chinese alike, and keeps
// the line's height.
TEST(ItalicTextTest, ItalicTextIsDrawnSlantedNotUpright) {
    for (const std::string text : {"Italic", "斜体字"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(drawn(text, Font::italicSystemFont(18)), drawn(text, Font::systemFont(18)));
        EXPECT_EQ(drawn(text, Font::systemFont(18)), drawn(text, Font::systemFont(18)));
        EXPECT_EQ(TextLayout::create(text, Font::italicSystemFont(18)).size().height,
                  TextLayout::create(text, Font::systemFont(18)).size().height);
    }
}

}  // namespace
}  // namespace platform::render
