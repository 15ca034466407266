// Constraint layout as the views grow: a page of 10, 100 and 1000 views pinned in a column (each 10 from the
// page's sides, 4 below the one above, its own height), laid out by the view layout pass. Three passes:
//   LayoutFirstPass        the page built and laid out for the first time;
//   LayoutOneConstant      one view's height constant changed (the middle one: half the page moves), then a pass;
//   LayoutNothingChanged   a pass asked for with nothing changed.
// Prints the median cost per pass and per view; the cost per pass should grow with the views (10 times the
// views, about 10 times the cost), not faster.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/ui/views/View.h"
#include "tests/platform/ui/layout/PinnedColumn.h"

namespace {

using namespace platform::ui;

struct Page {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
    std::vector<std::shared_ptr<LayoutConstraint>> heights;

    explicit Page(int count) : heights(testing::addPinnedColumn(root, count)) {}
    bool placed() const {
        const auto& last = root->subviews().back();
        const double expected = 4 + (root->subviews().size() - 1) * 24.0;
        return last->frame().y() >= expected - 0.5 && last->frame().width() == 300;
    }
};

void LayoutFirstPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<Page>(count);
        state.ResumeTiming();
        page->root->layoutIfNeeded();
        state.PauseTiming();
        if (!page->placed()) state.SkipWithError("the page was not laid out");
        page.reset();
        state.ResumeTiming();
    }
    state.counters["views"] = count;
}

void LayoutOneConstant(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    page.root->layoutIfNeeded();
    const auto& height = page.heights[count / 2];
    double constant = 20;
    for (auto _ : state) {
        constant = constant == 20 ? 30 : 20;
        height->setConstant(constant);
        page.root->layoutIfNeeded();
    }
    if (page.root->subviews()[count / 2]->frame().height() != constant) state.SkipWithError("the change was lost");
    state.counters["views"] = count;
}

void LayoutNothingChanged(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    page.root->layoutIfNeeded();
    for (auto _ : state) {
        page.root->setNeedsLayout();
        page.root->layoutIfNeeded();
    }
    if (!page.placed()) state.SkipWithError("the page was not laid out");
    state.counters["views"] = count;
}

BENCHMARK(LayoutFirstPass)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LayoutOneConstant)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(LayoutNothingChanged)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedian cost per layout pass (per view), and how it grows from 10 to 1000 views (linear: 100x):\n");
    for (const char* name : {"LayoutFirstPass", "LayoutOneConstant", "LayoutNothingChanged"}) {
        double perPass[3] = {0, 0, 0};
        const int counts[3] = {10, 100, 1000};
        std::printf("  %-21s", name);
        for (int i = 0; i < 3; ++i) {
            const std::string run = std::string(name) + "/" + std::to_string(counts[i]) + "/repeats:5";
            auto it = reporter.byRun.find(run);
            perPass[i] = it == reporter.byRun.end() ? 0 : it->second.real;
            std::printf("  %4d views %10.1f us (%.2f us/view)", counts[i], perPass[i], perPass[i] / counts[i]);
        }
        if (perPass[0] > 0) std::printf("  1000/10: %.0fx", perPass[2] / perPass[0]);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
