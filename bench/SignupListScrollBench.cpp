// Scrolling the sign-up list: 500 sign-ups in swipe cells on the real screen, the list scrolled a little every
// frame (down to the end and back) with a row swiped open now and then; each frame lays the window out and draws
// it at scale 2. Prints the median and the 95th percentile per frame; the target is under 8 ms at the 95th.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/ListScroll.h"
#include "marketing/ZPWGiftUsedModel.h"
#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "platform/ui/lists/SwipeTableCell.h"

namespace {

using namespace platform::ui;
using platform::Value;

constexpr int kSignups = 500;
constexpr double kStep = 23;  // points scrolled per frame

// Answers every list request with the same 500 sign-ups, at once and without a network.
class FiveHundredSignups : public ZPWGiftClient {
public:
    FiveHundredSignups() {
        for (int i = 0; i < kSignups; ++i) {
            auto row = std::make_shared<ZPWGiftUsedModel>();
            row->couponId = std::to_string(3000 + i);
            row->userName = i % 3 ? "张伟" : "欧阳晓明";
            row->userMobile = "1371000" + std::to_string(1000 + i);
            row->addTime = "2015-06-" + std::to_string(10 + i % 19) + " 10:" + std::to_string(10 + i % 49) + ":00";
            page_.push_back(std::move(row));
        }
    }
    AnswerSignal<Page<ZPWGiftUsedModel>> clientRequestGiftListData(const Value&) override {
        return AnswerSignal<Page<ZPWGiftUsedModel>>::just(Answer<Page<ZPWGiftUsedModel>>::of(page_));
    }

private:
    Page<ZPWGiftUsedModel> page_;
};

std::vector<double> frameTimes;  // milliseconds

void ScrollFrame_SignupList500(benchmark::State& state) {
    auto viewModel = std::make_shared<ZPWGiftUsedViewModel>();
    viewModel->giftService()->setGiftClient(std::make_shared<FiveHundredSignups>());
    auto screen = std::make_shared<ZPWGiftUsedViewController>();
    screen->setViewModel(viewModel);
    const auto window = bench::showListScreen(screen);
    const auto table = screen->tableView();
    bench::scrollFrames(state, *window, *table, kStep, frameTimes, [&](long frame) {
        // Every 40 frames a row is swiped open, 20 frames later it closes.
        if (frame % 40 != 0 && frame % 40 != 20) return;
        const auto cells = table->visibleCells();
        if (cells.empty()) return;
        if (auto cell = std::dynamic_pointer_cast<SwipeTableCell>(cells[cells.size() / 2])) {
            if (frame % 40 == 0)
                cell->showSwipe(SwipeDirection::RightToLeft);
            else
                cell->hideSwipe();
        }
    });
}

BENCHMARK(ScrollFrame_SignupList500)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Sign-up list, %d swipe rows, scroll frame (layout + render at scale 2): median %.2f ms, "
                "95th percentile %.2f ms over %zu frames (target under 8 ms at the 95th)\n",
                kSignups, bench::percentile(frameTimes, 0.5), bench::percentile(frameTimes, 0.95), frameTimes.size());
    benchmark::Shutdown();
    return 0;
}
