#include "platform/ui/text/TextContext.h"

#include "platform/foundation/RunLoop.h"

#include <pango/pangocairo.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace platform::ui {

void TextContext::Unref::operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
}

void TextContext::DescriptionFree::operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
}

TextContext& TextContext::shared() {
    static TextContext instance;
    return instance;
}

void TextContext::prepare() {
    // Joined at exit; by then it has long ended.
    struct Opener {
        std::thread worker{&TextContext::openFontFiles};
        ~Opener() { worker.join(); }
    };
    shared();
    // The worker reads the family's name: made first, it is destroyed only after the worker is joined at exit.
    familyName();
    static Opener opener;
}

void TextContext::openFontFiles() {
    std::unique_ptr<PangoFontMap, Unref> fontMap(pango_cairo_font_map_new());
    std::unique_ptr<PangoContext, Unref> context(pango_font_map_create_context(fontMap.get()));
    configure(context.get());
    std::unique_ptr<PangoLayout, Unref> layout(pango_layout_new(context.get()));
    pango_layout_set_text(layout.get(), "\u4e2d", -1);
    for (const bool bold : {false, true}) {
        const Description description = TextContext::description({.size = 17, .bold = bold});
        pango_layout_set_font_description(layout.get(), description.get());
        int width = 0;
        int height = 0;
        pango_layout_get_size(layout.get(), &width, &height);
    }
}

TextContext::TextContext() {
    fontMap_.reset(pango_cairo_font_map_new());
    context_.reset(pango_font_map_create_context(fontMap_.get()));
    configure(context_.get());
}

void TextContext::configure(PangoContext* context) {
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
}

const std::string& TextContext::familyName() {
    static const std::string family = "Noto Sans CJK SC";
    return family;
}

TextContext::Description TextContext::description(const Face& face) {
    Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(), familyName().c_str());
    pango_font_description_set_weight(description.get(), face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Absolute size: device units, which are points here.
    pango_font_description_set_absolute_size(description.get(), face.size * PANGO_SCALE);
    return description;
}

double TextContext::lineWidth(const std::string& text, const Face& face, const std::function<double()>& measure) {
    // Long texts are rare here and would make the kept keys large: they are measured each time.
    constexpr std::size_t kLongestKept = 256;
    constexpr std::size_t kMostKept = 512;
    if (text.size() > kLongestKept) return measure();
    std::string key(reinterpret_cast<const char*>(&face.size), sizeof face.size);
    key += face.bold ? 'b' : '-';
    key += face.italic ? 'i' : '-';
    key += text;
    if (const auto it = lineWidths_.find(key); it != lineWidths_.end()) return it->second;
    if (lineWidths_.size() >= kMostKept) lineWidths_.clear();
    const double width = measure();
    lineWidths_.emplace(std::move(key), width);
    return width;
}

const TextContext::Metrics& TextContext::metrics(const Face& face) {
    const auto key = std::make_tuple(face.bold, face.italic, face.size);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;

    Description desc = description(face);
    PangoFontMetrics* fontMetrics = pango_context_get_metrics(context_.get(), desc.get(), nullptr);
    Metrics metrics;
    metrics.ascender = pango_font_metrics_get_ascent(fontMetrics) / double(PANGO_SCALE);
    metrics.descender = pango_font_metrics_get_descent(fontMetrics) / double(PANGO_SCALE);
    const double height = pango_font_metrics_get_height(fontMetrics) / double(PANGO_SCALE);
    metrics.leading = std::max(0.0, height - metrics.ascender - metrics.descender);
    pango_font_metrics_unref(fontMetrics);
    return metrics_.emplace(key, metrics).first->second;
}

void TextContext::willLayOutText() {
    constexpr double kReleaseInterval = 1.0;
    const double now = RunLoop::main().now();
    if (!lastRelease_) {
        // Nothing was touched before the first text.
        lastRelease_ = now;
        return;
    }
    if (now >= *lastRelease_ && now - *lastRelease_ < kReleaseInterval) return;
    lastRelease_ = now;
    releaseFontPages();
}

void TextContext::releaseFontPages() {
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return;
    // "start-end perms offset device inode path": only read-only private views of font files, which nobody can
    // have written to, so dropping their pages loses nothing.
    char line[4096];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        const char* fonts = std::strstr(line, "/fonts/");
        if (fonts == nullptr) continue;
        std::string_view path(fonts);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.remove_suffix(1);
        if (!(path.ends_with(".ttc") || path.ends_with(".otf") || path.ends_with(".ttf"))) continue;
        char* rest = nullptr;
        const unsigned long long start = std::strtoull(line, &rest, 16);
        if (rest == nullptr || *rest != '-') continue;
        const unsigned long long end = std::strtoull(rest + 1, &rest, 16);
        if (rest == nullptr || std::strncmp(rest, " r--p ", 6) != 0 || end <= start) continue;
        madvise(reinterpret_cast<void*>(static_cast<std::uintptr_t>(start)), static_cast<std::size_t>(end - start),
                MADV_DONTNEED);
    }
    std::fclose(maps);
}

}  // namespace platform::ui

// Fontconfig keeps a few allocations of its configuration for the life of the process without a reference
// LeakSanitizer can see; they are not ours to free. Builds with the address sanitizer leave them out of the
// leak report.
#if defined(__SANITIZE_ADDRESS__)
#define MERCHANT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERCHANT_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef MERCHANT_ADDRESS_SANITIZER
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
