#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

struct Drawn {
    Size size;
    std::vector<unsigned char> pixels;
    bool operator==(const Drawn&) const = default;
};

Drawn layOutAndDraw(const std::string& text, const Font& font) {
    const TextLayout layout = TextLayout::create(text, font);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 160, 48), &cairo_surface_destroy);
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
        cairo_scale(cr.get(), 2, 2);
        pango_cairo_show_layout(cr.get(), layout.pangoLayout());
    }
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    return {layout.size(), {data, data + cairo_image_surface_get_stride(surface.get()) * 48}};
}

// Each process prepares once (every test runs in a process of its own), so the texts below are laid out and drawn
// while the worker that prepare starts is opening the same font files on its own font map.
TEST(FontPrepareTest, TextLaidOutWhileTheWorkerOpensTheFontFilesComesOutAsAfterwards) {
    const std::vector<std::pair<std::string, Font>> texts = {
        {"账号 0123", Font::systemFont(14)}, {"登录", Font::boldSystemFont(20)}, {"100%", Font::systemFont(11)},
        {"记住账号", Font()},
    };
    Font::prepare();
    std::vector<Drawn> first;
    for (const auto& [text, font] : texts) first.push_back(layOutAndDraw(text, font));
    Font::prepare();  // does nothing more
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(layOutAndDraw(texts[i].first, texts[i].second), first[i]) << texts[i].first << " round " << round;
    }
    EXPECT_GT(first[0].size.width, 0);
}

}  // namespace
}  // namespace platform::ui
