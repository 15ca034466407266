// Scrolling the announcements list: 200 announcements on the real screen, the list scrolled a little every frame
// (down to the end and back); each frame lays the window out and draws it at scale 2. Prints the median and the
// 95th percentile per frame; the target is under 8 ms at the 95th.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/ListScroll.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWAnnouncementViewController.h"
#include "marketing/ZPWAnnouncementViewModel.h"

namespace {

using namespace platform::ui;
using platform::Value;

constexpr int kAnnouncements = 200;
constexpr double kStep = 23;  // points scrolled per frame

// Answers every list request with the same 200 announcements, at once and without a network.
class TwoHundredAnnouncements : public ZPWAnnouncementClient {
public:
    TwoHundredAnnouncements() {
        auto answer = std::make_shared<ZPWAnnouncementModel>();
        answer->code = "100000";
        answer->message = "成功";
        answer->resultCode.emplace();
        for (int i = 0; i < kAnnouncements; ++i) {
            auto row = std::make_shared<ZPWAnnouncementInfotModel>();
            row->announcementID = std::to_string(900 + i);
            row->title = i % 4 ? "系统升级维护通知" : "关于商家端广告投放规范、审核时限以及节假日期间特殊安排的详细说明";
            row->content = "为了提供更稳定的服务,平台将于凌晨1:00至5:00进行系统升级,届时商家端将暂停服务,给您带来的"
                           "不便敬请谅解。";
            row->add_time = "2015-06-" + std::to_string(10 + i % 19) + " 10:00";
            answer->resultCode->push_back(row);
        }
        page_ = *answer->pageRows();
    }
    AnswerSignal<Page<ZPWAnnouncementInfotModel>> clientRequestAnnouncementData(const Value&) override {
        return AnswerSignal<Page<ZPWAnnouncementInfotModel>>::just(Answer<Page<ZPWAnnouncementInfotModel>>::of(page_));
    }

private:
    Page<ZPWAnnouncementInfotModel> page_;
};

std::vector<double> frameTimes;  // milliseconds

void ScrollFrame_AnnouncementList200(benchmark::State& state) {
    auto viewModel = std::make_shared<ZPWAnnouncementViewModel>();
    viewModel->announcementService()->setAnnouncementClient(std::make_shared<TwoHundredAnnouncements>());
    auto screen = std::make_shared<ZPWAnnouncementViewController>();
    screen->setViewModel(viewModel);
    const auto window = bench::showListScreen(screen);
    bench::scrollFrames(state, *window, *screen->tableView(), kStep, frameTimes, [](long) {});
}

// Down to the end and back more than once.
BENCHMARK(ScrollFrame_AnnouncementList200)->Unit(benchmark::kMillisecond)->Iterations(1600);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Announcement list, %d rows, scroll frame (layout + render at scale 2): median %.2f ms, "
                "95th percentile %.2f ms over %zu frames (target under 8 ms at the 95th)\n",
                kAnnouncements, bench::percentile(frameTimes, 0.5), bench::percentile(frameTimes, 0.95), frameTimes.size());
    benchmark::Shutdown();
    return 0;
}
