// An announcement of a million characters against a short one, side by side in one run: the announcements list on
// the real screen, a row tapped, the detail pushed (animated) and drawn, then popped and the list drawn again, each
// frame laid out and drawn at scale 2 on the virtual clock. Prints the median round trip of each and how much longer
// the long one takes; the target is under 0.5 s longer (a frame or two for what is shown).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ListScroll.h"
#include "marketing/ZPWAnnouncementModel.h"
#include "marketing/ZPWAnnouncementViewController.h"
#include "marketing/ZPWAnnouncementViewModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/controllers/NavigationController.h"

namespace {

using namespace platform::ui;
using platform::Value;

constexpr std::size_t kLongCharacters = 1000000;
constexpr double kTargetLongerMs = 500;

// Chinese sentences with a few Latin words and paragraph breaks, `characters` characters long.
std::string announcementText(std::size_t characters) {
    const std::u32string sentence = U"尊敬的商户您好，平台将于凌晨进行系统升级维护，届时商家端将暂停服务。Thank you. ";
    std::u32string text;
    text.reserve(characters + sentence.size());
    for (std::size_t i = 0; text.size() < characters; ++i) {
        text += sentence;
        if (i % 9 == 8) text += U"\n";
    }
    text.resize(characters);
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Answers every list request with two announcements: a short one (row 0) and a million characters long (row 1).
class ShortAndLongAnnouncements : public ZPWAnnouncementClient {
public:
    ShortAndLongAnnouncements() {
        auto answer = std::make_shared<ZPWAnnouncementModel>();
        answer->code = "100000";
        answer->message = "成功";
        answer->resultCode.emplace();
        const std::string contents[] = {announcementText(60), announcementText(kLongCharacters)};
        for (int i = 0; i < 2; ++i) {
            auto row = std::make_shared<ZPWAnnouncementInfotModel>();
            row->announcementID = std::to_string(900 + i);
            row->title = "系统升级维护通知";
            row->content = contents[i];
            row->add_time = "2015-06-10 10:00";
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

struct Scene {
    std::shared_ptr<ZPWAnnouncementViewController> list;
    std::shared_ptr<Window> window;
    platform::render::Renderer renderer;

    Scene() {
        auto viewModel = std::make_shared<ZPWAnnouncementViewModel>();
        viewModel->announcementService()->setAnnouncementClient(std::make_shared<ShortAndLongAnnouncements>());
        list = std::make_shared<ZPWAnnouncementViewController>();
        list->setViewModel(viewModel);
        window = bench::showListScreen(list);
    }

    void frame() {
        window->layoutIfNeeded();
        auto surface = renderer.render(*window, 2);
        benchmark::DoNotOptimize(surface.cairoSurface());
    }

    // Tap on `row`, the push's first frame and its last, the pop's first frame and its last.
    void visitDetail(long row) {
        auto& table = *list->tableView();
        list->didSelectRowAtIndexPath(table, IndexPath::forRow(row, 0));
        frame();
        platform::RunLoop::main().advance(1);
        frame();
        list->navigationController()->popViewController(true);
        frame();
        platform::RunLoop::main().advance(1);
        frame();
    }
};

void ListToDetailAndBack(benchmark::State& state) {
    Scene scene;
    const long row = state.range(0);
    scene.visitDetail(row);  // fonts and pictures loaded before the measurement
    for (auto _ : state) scene.visitDetail(row);
}

BENCHMARK(ListToDetailAndBack)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto shortRun = reporter.byRun.find("ListToDetailAndBack/long:0/iterations:5/repeats:3");
    const auto longRun = reporter.byRun.find("ListToDetailAndBack/long:1/iterations:5/repeats:3");
    if (shortRun != reporter.byRun.end() && longRun != reporter.byRun.end()) {
        const double longer = longRun->second.real - shortRun->second.real;
        std::printf("Announcement list to detail and back: short %.1f ms, %zu characters %.1f ms: %.1f ms longer "
                    "(target under %.0f ms longer)\n",
                    shortRun->second.real, kLongCharacters, longRun->second.real, longer, kTargetLongerMs);
    }
    benchmark::Shutdown();
    return 0;
}
