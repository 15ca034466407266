// A server message far longer than any screen: shown as the 2-second tip and as an alert, laid out and drawn once
// (the first frame the merchant sees). Prints the median time per message size; the target is a frame or two
// (under 33 ms) for 1 MB, that is, a cost that follows what is shown, not the length of the text.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/ZPWLoading.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextMeasure.h"

namespace {

using namespace platform::ui;

// Chinese sentences with a few Latin words and line breaks, as a long server text would have.
std::string longMessage(std::size_t bytes) {
    const std::string sentence = "尊敬的商户您好，本次活动报名人数已满，请稍后再试。Please try again later. ";
    std::string text;
    text.reserve(bytes + sentence.size());
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += sentence;
        if (i % 7 == 6) text += "\n";
    }
    return text;
}

struct Scene {
    std::shared_ptr<Window> window;
    Scene() {
        Screen::main().setBoundsSize({320, 568});
        window = std::make_shared<Window>();
        auto screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    ~Scene() { AlertView::dismissAll(); }
};

void Tip_LongMessage(benchmark::State& state) {
    Scene scene;
    platform::render::Renderer renderer;
    const std::string message = longMessage(static_cast<std::size_t>(state.range(0)));
    auto host = scene.window->rootViewController()->view();
    for (auto _ : state) {
        ZPWLoading::ZPWToolTipInWindow(message, host);
        scene.window->layoutIfNeeded();
        auto frame = renderer.render(*scene.window, 2);
        benchmark::DoNotOptimize(frame.cairoSurface());
        state.PauseTiming();
        ZPWLoading::ZPWHideInWindow();
        state.ResumeTiming();
    }
}

void Alert_LongMessage(benchmark::State& state) {
    Scene scene;
    platform::render::Renderer renderer;
    const std::string message = longMessage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        AlertView::showWithTitle(std::string("发现新版本"), message, std::string("稍后再说"), {"现在更新"});
        scene.window->layoutIfNeeded();
        auto frame = renderer.render(*scene.window, 2);
        benchmark::DoNotOptimize(frame.cairoSurface());
        state.PauseTiming();
        AlertView::dismissAll();
        state.ResumeTiming();
    }
}

// The text layout alone, unbounded and with the lines a screen can show.
void TextLayout_LongMessage(benchmark::State& state) {
    const std::string message = longMessage(static_cast<std::size_t>(state.range(0)));
    const int lines = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto layout = TextLayout::create(message, Font::systemFont(13), 238, lines, TextAlignment::Center,
                                         LineBreakMode::TruncateTail);
        benchmark::DoNotOptimize(layout.lineCount());
    }
}

// Measuring a long text against a screen's height (the announcement detail sizing its bubble): the cost follows
// the lines that fit, not the text's length.
void Measure_LongMessageAgainstTheScreen(benchmark::State& state) {
    const std::string message = longMessage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const Size size = TextMeasure::boundingSize(message, Font::systemFont(12), {247, 667});
        benchmark::DoNotOptimize(size.height);
    }
}

BENCHMARK(Tip_LongMessage)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Alert_LongMessage)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(TextLayout_LongMessage)->Args({1 << 20, 30})->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Measure_LongMessageAgainstTheScreen)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, median] : reporter.byRun)
        std::printf("%s: median %.2f ms (target for 1 MB: under 33 ms, two frames)\n", name.c_str(), median.real);
    return 0;
}
