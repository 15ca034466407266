// The details page of the box in the web view: fetched from the stand-in server (page, style sheet and picture
// over loopback), then parsed, laid out at the screen's width and drawn at scale 2 once fetched. Prints the
// median of a parse + layout + draw (real time, and processor time, which holds on a busy machine); the target is
// one 60 Hz frame, 16.7 ms.

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/render/CairoPainter.h"
#include "platform/web/HtmlDocument.h"
#include "platform/ui/graphics/Image.h"
#include "server/StandInServer.h"

namespace {

using namespace platform::ui;

constexpr double kWidth = 320;
constexpr double kHeight = 568 - 65;  // below the web-view screen's bars

std::size_t append(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string get(const std::string& url) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return body;
}

struct DetailsPage {
    std::string address;
    std::string html;
    std::map<std::string, std::string> styleSheets;
    std::map<std::string, std::shared_ptr<Image>> pictures;

    // Fetches the page and what it links, as the web view does.
    void fetch() {
        address = bench::standIn().baseUrl() + "details/box.html";
        html = get(address);
        HtmlDocument first(html, address);
        for (const auto& url : first.missingStyleSheets()) styleSheets[url] = get(url);
        for (const auto& url : first.imageURLs()) pictures[url] = Image::fromData(std::string_view(get(url)));
    }

    // Parses, lays out and draws the first screen of the page at scale 2.
    Size show(cairo_t* cr) const {
        HtmlDocument document(html, address, styleSheets);
        for (const auto& [url, picture] : pictures) document.setImage(url, picture);
        const Size size = document.layout(kWidth, kHeight);
        platform::render::CairoPainter painter(cr);
        document.draw(painter, Rect(0, 0, kWidth, kHeight));
        return size;
    }
};

struct Surface {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * kWidth, 2 * kHeight);
    cairo_t* cr = cairo_create(surface);
    Surface() { cairo_scale(cr, 2, 2); }
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void FetchLayoutDraw_DetailsPage(benchmark::State& state) {
    Surface surface;
    for (auto _ : state) {
        DetailsPage page;
        page.fetch();
        benchmark::DoNotOptimize(page.show(surface.cr));
    }
}

void LayoutDraw_DetailsPage(benchmark::State& state) {
    Surface surface;
    DetailsPage page;
    page.fetch();
    if (page.pictures.empty() || page.styleSheets.empty()) state.SkipWithError("the details page came incomplete");
    for (auto _ : state) benchmark::DoNotOptimize(page.show(surface.cr));
}

BENCHMARK(FetchLayoutDraw_DetailsPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LayoutDraw_DetailsPage)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto it = reporter.byFunction.find("FetchLayoutDraw_DetailsPage"); it != reporter.byFunction.end())
        std::printf("Details page fetched, laid out and drawn: median %.2f ms (processor %.2f ms)\n", it->second.real,
                    it->second.cpu);
    if (auto it = reporter.byFunction.find("LayoutDraw_DetailsPage"); it != reporter.byFunction.end())
        std::printf("Details page once fetched, parsed + laid out + drawn at scale 2: median %.2f ms (processor "
                    "%.2f ms; target under 16.7 ms)\n", it->second.real, it->second.cpu);
    benchmark::Shutdown();
    bench::standIn().stop();
    return 0;
}
