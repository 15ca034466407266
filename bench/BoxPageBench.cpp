// The published-box page with its pictures from the image caches, in this process against the stand-in server on
// 127.0.0.1, through the test driver (virtual clock, so the push animation costs no waiting):
//   BoxPageFromMemoryCache  the home entry's tap to the frame that shows the last picture drawn, every picture
//                           already decoded in the memory cache (the box request still goes to the server).
//   BoxPageFromDiskCache    the same with the memory cache emptied first: each picture is read from the disk cache
//                           and decoded again.
// Each run pops the page again (not timed). Prints the time per run.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "account/ZPWLoginModel.h"
#include "app/AppDelegate.h"
#include "common/AppConfig.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "marketing/ZPWBoxInfoViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/ImageLoader.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Driver.h"
#include "platform/ui/GuidePagerViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/StandInServer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using platform::media::ImageLoader;

// The app launched signed in as the seed merchant, on the home tab.
struct SignedInApp {
    platform::testing::Driver driver;
    platform::render::Renderer renderer;

    SignedInApp() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto& server = bench::standIn();
        const std::string token = server.signIn("13800000000").value_or("");
        const std::string api = server.baseUrl(), images = server.imageBaseUrl();
        // The launch makes a fresh environment: its settings are given inside it.
        driver.launch([] { return std::make_shared<AppDelegate>(); }, [token, api, images] {
            AppConfig::setBusinessBaseUrl(api);
            AppConfig::setImageBaseUrl(images);
            auto& defaults = platform::UserDefaults::standard();
            defaults.setObject(platform::ui::GuidePagerViewController::kVersionKey,
                               platform::Value(platform::Bundle::main().shortVersionString()));
            ZPWLoginModel model;
            model.code = 100000;
            model.accessToken = token;
            model.userId = "10001";
            model.mobile = "13800000000";
            model.loginName = "13800000000";
            model.status = 1;
            ZPWUserInfoManagerShared::sharedInstance().loginSuccessfulSaveData(model);
        });
        driver.waitForNetwork(10);
        driver.advance(1);
    }

    // Taps the home entry and runs until the page shows every picture; then draws the frame.
    bool showBox() {
        if (!driver.tapId("homePublishEntry")) return false;
        driver.advance(0.5);
        std::shared_ptr<ZPWBoxInfoViewController> screen;
        const bool shown = driver.waitForNetwork(
            [&] {
                driver.runPending();
                screen = std::dynamic_pointer_cast<ZPWBoxInfoViewController>(driver.topViewController());
                if (!screen || screen->adImageViews().empty()) return false;
                for (const auto& picture : screen->adImageViews())
                    if (!picture->image() || picture->image()->name() == "treasure_normal") return false;
                return true;
            },
            10);
        if (auto window = driver.keyWindow()) {
            window->layoutIfNeeded();
            benchmark::DoNotOptimize(renderer.render(*window));
        }
        return shown;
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
    if (!a.showBox()) {  // the first visit fills both caches
        state.SkipWithError("the box page did not show its pictures");
        return;
    }
    a.popBox();
    for (auto _ : state) {
        state.PauseTiming();
        if (fromDisk) ImageLoader::shared().cache().clearMemory();
        state.ResumeTiming();
        if (!a.showBox()) {
            state.SkipWithError("the box page did not show its pictures");
            break;
        }
        state.PauseTiming();
        a.popBox();
        state.ResumeTiming();
    }
    state.counters["pictures"] = 4;
}

void BoxPageFromMemoryCache(benchmark::State& state) { showFromCache(state, false); }
void BoxPageFromDiskCache(benchmark::State& state) { showFromCache(state, true); }

BENCHMARK(BoxPageFromMemoryCache)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BoxPageFromDiskCache)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
