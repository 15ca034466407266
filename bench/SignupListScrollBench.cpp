// Scrolling the sign-up list: 500 sign-ups in swipe cells on the real screen, the list scrolled a little every
// frame (down to the end and back) with a row swiped open now and then; each frame lays the window out and draws
// it at scale 2. Prints the median and the 95th percentile per frame; the target is under 8 ms at the 95th.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "marketing/ZPWGiftUsedModel.h"
#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeTableCell.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform::ui;
using platform::Value;

constexpr int kSignups = 500;
constexpr double kStep = 23;  // points scrolled per frame

// Answers every list request with the same 500 sign-ups, at once and without a network.
class FiveHundredSignups : public ZPWGiftClient {
public:
    FiveHundredSignups() {
        Value::Array rows;
        for (int i = 0; i < kSignups; ++i) {
            auto row = std::make_shared<ZPWGiftUsedModel>();
            row->couponId = std::to_string(3000 + i);
            row->userName = i % 3 ? "张伟" : "欧阳晓明";
            row->userMobile = "1371000" + std::to_string(1000 + i);
            row->addTime = "2015-06-" + std::to_string(10 + i % 19) + " 10:" + std::to_string(10 + i % 49) + ":00";
            rows.push_back(Value(std::static_pointer_cast<platform::Object>(row)));
        }
        page_ = Value(std::move(rows));
    }
    AnswerSignal clientRequestGiftListData(const Value&) override { return AnswerSignal::just(page_); }

private:
    Value page_;
};

struct Scene {
    std::shared_ptr<Window> window;
    std::shared_ptr<ZPWGiftUsedViewController> screen;
    Scene() {
        platform::RunLoop::main().useVirtualClock();
        Screen::main().setBoundsSize({320, 568});
        window = std::make_shared<Window>();
        auto viewModel = std::make_shared<ZPWGiftUsedViewModel>();
        viewModel->giftService()->setGiftClient(std::make_shared<FiveHundredSignups>());
        screen = std::make_shared<ZPWGiftUsedViewController>();
        screen->setViewModel(viewModel);
        auto navigation = std::make_shared<NavigationController>(screen);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        platform::RunLoop::main().runPending();
        platform::RunLoop::main().advance(1);
        window->layoutIfNeeded();
    }
};

std::vector<double> frameTimes;  // milliseconds

void ScrollFrame_SignupList500(benchmark::State& state) {
    Scene scene;
    platform::render::Renderer renderer;
    const auto table = scene.screen->tableView();
    double y = 0;
    double direction = 1;
    long frame = 0;
    frameTimes.clear();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double end = table->maxContentOffset().y;
        y += direction * kStep;
        if (y >= end || y <= 0) {
            y = std::clamp(y, 0.0, end);
            direction = -direction;
        }
        table->setContentOffset({0, y});
        // Every 40 frames a row is swiped open, 20 frames later it closes.
        if (frame % 40 == 0 || frame % 40 == 20) {
            const auto cells = table->visibleCells();
            if (!cells.empty())
                if (auto cell = std::dynamic_pointer_cast<SwipeTableCell>(cells[cells.size() / 2])) {
                    if (frame % 40 == 0)
                        cell->showSwipe(SwipeDirection::RightToLeft);
                    else
                        cell->hideSwipe();
                }
        }
        ++frame;
        scene.window->layoutIfNeeded();
        auto surface = renderer.render(*scene.window, 2);
        benchmark::DoNotOptimize(surface.cairoSurface());
        frameTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(table->numberOfRowsInSection(0));
}

BENCHMARK(ScrollFrame_SignupList500)->Unit(benchmark::kMillisecond)->Iterations(600);

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Sign-up list, %d swipe rows, scroll frame (layout + render at scale 2): median %.2f ms, "
                "95th percentile %.2f ms over %zu frames (target under 8 ms at the 95th)\n",
                kSignups, percentile(frameTimes, 0.5), percentile(frameTimes, 0.95), frameTimes.size());
    benchmark::Shutdown();
    return 0;
}
