// Layout and render of a full 320 x 568 screen at scale 2: a navigation bar, a table of 12 rows of Chinese text
// and three buttons. Prints the median time per frame; the target is under 8 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controllers/Window.h"

namespace {

using namespace platform::ui;

constexpr int kRows = 12;

class Rows : public TableViewDataSource {
public:
    long numberOfRowsInSection(TableView&, long) override { return kRows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "row");
        cell->textLabel()->setText("老街味道小馆 第" + std::to_string(path.row + 1) + "期");
        cell->textLabel()->setFont(Font::systemFont(14));
        if (auto detail = cell->detailTextLabel()) detail->setText("报名 " + std::to_string(10 + path.row) + " 人");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

class StatisticsScreen : public ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::fromHex(0xf2f2f2));
        const Rect b = view()->bounds();
        table = std::make_shared<TableView>(Rect{0, 64, b.width(), 34.0 * kRows});
        table->setRowHeight(34);
        table->setDataSource(rows_);
        view()->addSubview(table);
        const char* titles[] = {"发红包", "查看统计", "联系客服"};
        for (int i = 0; i < 3; ++i) {
            auto button = std::make_shared<Button>(Rect{10 + i * 103.0, b.height() - 50, 94, 36});
            button->setTitle(titles[i]);
            button->setTitleColor(Color::white());
            button->setBackgroundColor(Color::fromHex(0xee5f50));
            button->setCornerRadius(4);
            button->setClipsToBounds(true);
            view()->addSubview(button);
        }
    }
    std::shared_ptr<TableView> table;

private:
    std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
};

struct Scene {
    std::shared_ptr<Window> window;
    std::shared_ptr<StatisticsScreen> screen;
    Scene() {
        Screen::main().setBoundsSize({320, 568});
        window = std::make_shared<Window>();
        screen = std::make_shared<StatisticsScreen>();
        screen->setTitle("传播统计");
        auto nav = std::make_shared<NavigationController>(screen);
        nav->navigationBar()->setBarTintColor(Color::fromHex(0xee5f50));
        nav->navigationBar()->setTitleColor(Color::white());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
};

// Every frame lays the whole tree out again and draws it.
void LayoutAndRender_FullScreen(benchmark::State& state) {
    Scene scene;
    platform::render::Renderer renderer;
    for (auto _ : state) {
        scene.screen->table->reloadData();
        scene.window->setNeedsLayout();
        auto frame = renderer.render(*scene.window, 2);
        benchmark::DoNotOptimize(frame.cairoSurface());
    }
}

// Drawing only: the layout is already clean.
void Render_FullScreen(benchmark::State& state) {
    Scene scene;
    platform::render::Renderer renderer;
    for (auto _ : state) {
        auto frame = renderer.render(*scene.window, 2);
        benchmark::DoNotOptimize(frame.cairoSurface());
    }
}

// Layout only: table reload and the layout pass of the whole tree.
void Layout_FullScreen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.screen->table->reloadData();
        scene.window->setNeedsLayout();
        scene.window->layoutIfNeeded();
    }
}

BENCHMARK(LayoutAndRender_FullScreen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Render_FullScreen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Layout_FullScreen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto it = reporter.byFunction.find("LayoutAndRender_FullScreen"); it != reporter.byFunction.end())
        std::printf("Full screen layout + render at scale 2: median %.2f ms per frame (target under 8 ms)\n",
                    it->second.real);
    benchmark::Shutdown();
    return 0;
}
