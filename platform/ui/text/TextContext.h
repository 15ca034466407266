#pragma once
// The one Pango context every text of the platform is measured and laid out on: its own Cairo font map at
// 72 dpi (1 point = 1 unit), unhinted metrics and unrounded glyph positions, so a layout measures the same
// at any drawing scale. Also caches font metrics and the widths of short lines (controls measure their titles at
// every layout). Main thread only (prepare's worker touches none of it); internal to ui/text.
// One per process, outside the environment: setting up fonts costs tens of milliseconds, and its state (fonts,
// metrics) is the same for every environment, so tests share it instead of paying for it each time.


#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform::ui {

class TextContext {
public:
    // What the context needs of a font: the family is the app's one family (familyName).
    struct Face {
        double size = 0;
        bool bold = false;
        bool italic = false;
    };
    struct Metrics {
        double ascender = 0;
        double descender = 0;
        double leading = 0;
    };
    struct DescriptionFree {
        void operator()(PangoFontDescription* description) const;
    };
    using Description = std::unique_ptr<PangoFontDescription, DescriptionFree>;

    static TextContext& shared();
    // Makes the shared context and has a worker open the family's font files (regular and bold) on a context of its
    // own: FreeType reads a CJK file's tables for milliseconds, once per process and weight, into a cache every
    // context shares, so the first texts of each weight find them open. The main thread never waits for the worker.
    // Main thread; later calls do nothing.
    static void prepare();

    // The family every text is set in.
    static const std::string& familyName();

    PangoContext* context() const { return context_.get(); }
    static Description description(const Face& face);
    const Metrics& metrics(const Face& face);
    // The width of `text` on one line in `face`, measured once while it is among the last few hundred measured.
    // `measure` lays the line out when it is not kept (the layout builds on this context, so it is handed in).
    double lineWidth(const std::string& text, const Face& face, const std::function<double()>& measure);

    // Text is about to be laid out: at most once a second of the main run loop's clock, the pages of the font files
    // that earlier texts touched are handed back (see releaseFontPages).
    void willLayOutText();
    // Unmaps the pages of this process's read-only views of font files. The font files are large (the CJK family
    // is about 20 MB a weight, mapped by both the shaper and the rasteriser) and every glyph drawn or measured maps
    // a window of pages around it, which would otherwise stay resident for the process's life; the data stay in the
    // system's file cache and the next text that needs them maps them again.
    static void releaseFontPages();

    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

private:
    struct Unref {
        void operator()(void* object) const;
    };
    TextContext();
    // Sets the resolution, font options and language every context of ours measures and draws with.
    static void configure(PangoContext* context);
    // Lays a character out in each weight on a font map of its own.
    static void openFontFiles();

    std::unique_ptr<PangoFontMap, Unref> fontMap_;
    std::unique_ptr<PangoContext, Unref> context_;
    std::map<std::tuple<bool, bool, double>, Metrics> metrics_;
    std::unordered_map<std::string, double> lineWidths_;
    std::optional<double> lastRelease_;
};

}  // namespace platform::ui
