// The published-box page with its pictures from the image caches, in this process against the stand-in server on
// 127.0.0.1, through the test driver (virtual clock, so the push animation costs no waiting):
//   BoxPageFromMemoryCache  the home entry's tap to the frame that shows the last picture drawn, every picture
//                           already decoded in the memory cache (the box request still goes to the server).
//   BoxPageFromDiskCache    the same with the memory cache emptied first: each picture is read from the disk cache
//                           and decoded again (on the decoder's workers).
//   HostileBoxPeakMemory    the page with every picture replaced by a small file of 8192 x 8192 pixels, both caches
//                           emptied first: the process's peak resident memory while it is shown (peak_rss_mb).
// Each run pops the page again (not timed). Prints the time per run and, as longest_step_ms, the longest step of the
// main thread while the pictures arrived: the tasks of one turn of the run loop with the layout and frame after it.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/SignedInLaunch.h"
#include "bench/WindowFrame.h"
#include "app/AppDelegate.h"
#include "common/AppConfig.h"
#include "common/ZPWLoginModel.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "marketing/ZPWBoxInfoViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImageLoader.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

#include "tests/platform/media/Pictures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using platform::media::ImageLoader;

// The app launched signed in as the seed merchant, on the home tab.
struct SignedInApp {
    platform::testing::Driver driver;
    bench::WindowFrame frame;

    SignedInApp() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        bench::launchSignedIn(driver, bench::standIn(), "13800000000");
    }

    // Taps the home entry and runs until the page shows every picture, with a frame after each turn of the run
    // loop that did something (drawn when something changed, as the window would). The longest such step once the page is built (while its
    // pictures arrive) goes to `longestStep` (seconds).
    bool showBox(double& longestStep) {
        if (!driver.tapId("homePublishEntry")) return false;
        driver.advance(0.5);
        const auto built = [&] {
            auto screen = std::dynamic_pointer_cast<ZPWBoxInfoViewController>(driver.topViewController());
            return screen && !screen->adImageViews().empty();
        };
        const auto shown = [&] {
            auto screen = std::dynamic_pointer_cast<ZPWBoxInfoViewController>(driver.topViewController());
            if (!screen || screen->adImageViews().empty()) return false;
            for (const auto& picture : screen->adImageViews())
                if (!picture->image() || picture->image()->name() == "treasure_normal") return false;
            return true;
        };
        auto& loop = platform::RunLoop::main();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!shown()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const bool timed = built();
            const auto start = std::chrono::steady_clock::now();
            if (!loop.runPending()) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));  // the network or a decoder works
                continue;
            }
            drawFrame();
            if (timed)
                longestStep = std::max(longestStep,
                                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        drawFrame();
        return true;
    }
    void drawFrame() {
        if (auto window = driver.keyWindow()) frame.draw(*window);
    }
    void popBox() {
        if (auto top = driver.topViewController(); top && top->navigationController())
            top->navigationController()->popViewController(false);
        driver.advance(0.5);
    }
};

SignedInApp& app() {
    static SignedInApp instance;
    return instance;
}

void showFromCache(benchmark::State& state, bool fromDisk) {
    auto& a = app();
    double longestStep = 0;
    if (!a.showBox(longestStep)) {  // the first visit fills both caches
        state.SkipWithError("the box page did not show its pictures");
        return;
    }
    a.popBox();
    longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (fromDisk) ImageLoader::shared().cache().clearMemory();
        state.ResumeTiming();
        if (!a.showBox(longestStep)) {
            state.SkipWithError("the box page did not show its pictures");
            break;
        }
        state.PauseTiming();
        a.popBox();
        state.ResumeTiming();
    }
    state.counters["pictures"] = 4;
    state.counters["longest_step_ms"] = longestStep * 1000;
}

// Peak resident memory of the process (VmHWM), in megabytes; resetPeak() starts it again from what is resident.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void HostileBoxPeakMemory(benchmark::State& state) {
    auto& a = app();
    auto& standIn = bench::standIn();
    const std::string& hostile = mediatest::hostilePng();
    const char* pictures[] = {"images/store.png", "images/ad/wide.jpg", "images/ad/tall.png", "images/ad/square.jpg",
                              "images/ad/large.jpg"};
    for (const char* route : pictures) standIn.setFailure(route, server::Failure::withBody(hostile));
    double peak = 0, longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImageLoader::shared().cache().clearMemory();
        ImageLoader::shared().cache().clearDisk();
        resetPeak();
        state.ResumeTiming();
        if (!a.showBox(longestStep)) {
            state.SkipWithError("the box page did not show its pictures");
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, peakResidentMegabytes());
        a.popBox();
        state.ResumeTiming();
    }
    for (const char* route : pictures) standIn.clearFailure(route);
    ImageLoader::shared().cache().clearMemory();
    ImageLoader::shared().cache().clearDisk();
    state.counters["pictures"] = std::size(pictures);
    state.counters["peak_rss_mb"] = peak;
    state.counters["longest_step_ms"] = longestStep * 1000;
}

void BoxPageFromMemoryCache(benchmark::State& state) { showFromCache(state, false); }
void BoxPageFromDiskCache(benchmark::State& state) { showFromCache(state, true); }

BENCHMARK(BoxPageFromMemoryCache)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BoxPageFromDiskCache)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(HostileBoxPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
