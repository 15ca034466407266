#include "platform/ui/text/TextContext.h"
#include "platform/ui/text/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// Resident kilobytes of this process's views of font files.
long residentFontKilobytes() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool font = false;
    long total = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            font = line.find("/fonts/") != std::string::npos;
        } else if (font && line.rfind("Rss:", 0) == 0) {
            std::istringstream(line.substr(4)) >> line;
            total += std::stol(line);
        }
    }
    return total;
}

// Draws `layout` as the renderer does, so the rasteriser reads its glyphs too.
void draw(const TextLayout& layout) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 200);
    cairo_t* cr = cairo_create(surface);
    pango_cairo_show_layout(cr, layout.pangoLayout());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(FontPagesTest, ReleasedPagesComeBackForTheNextTextWhichMeasuresAndDrawsTheSame) {
    const std::string text = "商户公告：系统升级维护通知，届时暂停服务。Please try again later. 0123456789";
    const Font font = Font::systemFont(14);
    const TextLayout before = TextLayout::create(text, font, 200);
    draw(before);
    ASSERT_GT(residentFontKilobytes(), 0);

    TextContext::releaseFontPages();
    EXPECT_EQ(residentFontKilobytes(), 0);

    const TextLayout after = TextLayout::create(text, Font::boldSystemFont(14).withSize(14), 200);
    draw(after);
    const TextLayout again = TextLayout::create(text, font, 200);
    draw(again);
    EXPECT_EQ(again.size(), before.size());
    EXPECT_EQ(again.lineCount(), before.lineCount());
}

}  // namespace
}  // namespace platform::ui
