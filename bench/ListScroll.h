#pragma once
// What the list-scrolling benchmarks share: a list screen shown in a window of 320 x 568 points under a hidden
// navigation bar on the virtual clock, and frames that scroll its table a step (down to the end and back), lay the
// window out and draw it at scale 2, timing each frame in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/controllers/Window.h"

namespace bench {

// Shows `screen` as the window's content and lets its first page load and settle.
inline std::shared_ptr<platform::ui::Window> showListScreen(const std::shared_ptr<platform::ui::ViewController>& screen) {
    platform::RunLoop::main().useVirtualClock();
    platform::ui::Screen::main().setBoundsSize({320, 568});
    auto window = std::make_shared<platform::ui::Window>();
    auto navigation = std::make_shared<platform::ui::NavigationController>(screen);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    platform::RunLoop::main().runPending();
    platform::RunLoop::main().advance(1);
    window->layoutIfNeeded();
    return window;
}

// Runs the benchmark's frames: each scrolls `table` by `step` points, then `beforeDraw(frame)` (may be empty),
// then lays out and draws the window. Appends each frame's milliseconds to `frameTimes`.
template <class BeforeDraw>
void scrollFrames(benchmark::State& state, platform::ui::Window& window, platform::ui::TableView& table, double step,
                  std::vector<double>& frameTimes, BeforeDraw beforeDraw) {
    platform::render::Renderer renderer;
    double y = 0;
    double direction = 1;
    long frame = 0;
    frameTimes.clear();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double end = table.maxContentOffset().y;
        y += direction * step;
        if (y >= end || y <= 0) {
            y = std::clamp(y, 0.0, end);
            direction = -direction;
        }
        table.setContentOffset({0, y});
        beforeDraw(frame++);
        window.layoutIfNeeded();
        auto surface = renderer.render(window, 2);
        benchmark::DoNotOptimize(surface.cairoSurface());
        frameTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(table.numberOfRowsInSection(0));
}

// The p-th fraction (0.5: median) of the frame times, 0 when there are none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace bench
