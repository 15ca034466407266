// The published-box page of a box with many pictures, in this process against a stand-in server on 127.0.0.1
// whose seed box carries 4, 10, 100 or 400 pictures (the seed's four pictures in turn, each under an address of
// its own, so each is downloaded and decoded), through the test driver on the virtual clock. One visit per size:
//   opened    the home entry's tap, then frames until the push has ended and every picture shows;
//   scrolled  the page moved to its end, 300 points a frame;
//   closed    the back button's tap, then frames until the screen is released.
// Between scrolled and closed, untimed, the page is stepped through one page height at a time, each position held
// until nothing is arriving or decoding: a picture counts as shown when it showed its own picture (not the
// placeholder) while in view; printed as shown / total.
// A frame is what the window host does on the main thread: the due timers and posted work, the layout pass and
// the drawing of the window. Frames come at most 60 times a second of real time unless work is waiting; time
// spent waiting for the network between frames is not main-thread time. More pictures make a longer page and more
// frames to open, scroll and close it, so the visit's total grows with the work; what must hold is each frame.
// Prints, per size, the main-thread time of each phase, the frames, the main-thread time per drawn frame (the
// visit's main-thread time over the frames drawn) and the longest single frame; the target, at every size: under
// 16.7 ms per drawn frame (60 frames a second), and no frame longer than a few frames' time (50 ms).

#include <benchmark/benchmark.h>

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
#include "platform/media/DecoderQueue.h"
#include "platform/net/TransferWorker.h"
#include "platform/testing/Driver.h"
#include "platform/ui/controllers/GuidePagerViewController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/controllers/Window.h"
#include "server/StandInServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kMerchant = "13800000000";

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The default seed with the merchant's box carrying `count` pictures.
nlohmann::json seedWithPictures(int count) {
    std::ifstream file(server::StandInServer::defaultSeedPath());
    nlohmann::json seed = nlohmann::json::parse(file);
    for (auto& account : seed["accounts"]) {
        if (account.value("mobile", "") != kMerchant) continue;
        const nlohmann::json pictures = account["box"]["advertisingPics"];
        nlohmann::json many = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            nlohmann::json picture = pictures[i % pictures.size()];
            picture["pic"] = picture["pic"].get<std::string>() + "?copy=" + std::to_string(i);
            many.push_back(std::move(picture));
        }
        account["box"]["advertisingPics"] = std::move(many);
    }
    return seed;
}

// Main-thread frames as the window host runs them, timed one by one.
class Frames {
public:
    explicit Frames(platform::testing::Driver& driver) : driver_(driver) {}

    // One frame, after `input` (a tap, a scroll) when given. As in the window host, the window is drawn only
    // when something shows a change: input, a marked view, or something moving on its own.
    void step(const std::function<void()>& input = {}) {
        const auto start = Clock::now();
        if (input) input();
        platform::RunLoop::main().advance(1.0 / 60);
        if (auto window = driver_.keyWindow(); window && window_.draw(*window, static_cast<bool>(input))) ++drawn_;
        const double seconds = secondsSince(start);
        busy_ += seconds;
        longest_ = std::max(longest_, seconds);
        ++count_;
        last_ = Clock::now();
    }
    // Frames until `done` holds (false after `realTimeout` seconds); at least `minimum` of them.
    bool until(const std::function<bool()>& done, int minimum = 0, double realTimeout = 60) {
        const auto start = Clock::now();
        for (int n = 0; n < minimum || !done(); ++n) {
            if (secondsSince(start) > realTimeout) return false;
            // Nothing posted: wait for the network, or for the next display refresh.
            while (platform::RunLoop::main().pendingTaskCount() == 0 && secondsSince(last_) < 1.0 / 60 &&
                   n >= minimum)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            step();
        }
        return true;
    }

    double busy() const { return busy_; }
    double longest() const { return longest_; }
    int count() const { return count_; }
    int drawn() const { return drawn_; }
    void reset() { busy_ = 0; }

private:
    platform::testing::Driver& driver_;
    bench::WindowFrame window_;
    double busy_ = 0;
    double longest_ = 0;
    int count_ = 0;
    int drawn_ = 0;
    Clock::time_point last_ = Clock::now();
};

constexpr double kTargetPerDrawnFrameSeconds = 1.0 / 60;
constexpr double kTargetLongestFrameSeconds = 0.05;

struct Visit {
    double opened = 0, scrolled = 0, closed = 0, longest = 0, wall = 0;
    int frames = 0, drawn = 0, shown = 0;
    const char* failure = "the stand-in server did not start";  // none when the visit went through

    // The visit's main-thread time over the frames it drew.
    double perDrawnFrame() const { return drawn > 0 ? (opened + scrolled + closed) / drawn : 0; }
};

bool isPlaceholder(const platform::ui::ImageView& picture) {
    return !picture.image() || picture.image()->name() == "treasure_normal";
}

// Nothing arriving or decoding (and, with `posted`, nothing posted to the main loop either).
bool picturesQuiet(bool posted) {
    return platform::net::TransferWorker::shared().activeCount() == 0 &&
           platform::media::DecoderQueue::shared().activeCount() == 0 &&
           (!posted || platform::RunLoop::main().pendingTaskCount() == 0);
}

// The pictures that show their own picture while in view, the page stepped through from the top (untimed).
int picturesShownInView(platform::testing::Driver& driver, ZPWBoxInfoViewController& page) {
    Frames frames(driver);
    const auto scroll = page.scrollView();
    const auto quiet = [] { return picturesQuiet(true); };
    std::set<const platform::ui::ImageView*> shown;
    for (double y = 0;; y += scroll->bounds().height()) {
        const double end = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
        y = std::min(y, end);
        frames.step([&] { scroll->setContentOffset({0, y}); });
        frames.until(quiet, 2);
        for (const auto& picture : page.adImageViews())
            if (picture->frame().intersects(scroll->bounds()) && !isPlaceholder(*picture)) shown.insert(picture.get());
        if (y >= end) break;
    }
    return static_cast<int>(shown.size());
}

Visit visitBox(int pictures) {
    Visit visit;
    server::StandInServer server(seedWithPictures(pictures));
    if (!server.start(0)) return visit;
    platform::testing::Driver driver;
    bench::launchSignedIn(driver, server, kMerchant);

    const auto wallStart = Clock::now();
    Frames frames(driver);
    std::weak_ptr<ZPWBoxInfoViewController> screen;
    frames.step([&] { driver.tapId("homePublishEntry"); });
    const bool shown = frames.until(
        [&] {
            auto top = std::dynamic_pointer_cast<ZPWBoxInfoViewController>(driver.topViewController());
            if (!top || static_cast<int>(top->adImageViews().size()) != pictures) return false;
            screen = top;
            // Opened when every picture is shown, or when nothing is still arriving or decoding: pictures past the
            // decoded-picture budget keep their placeholder.
            for (const auto& picture : top->adImageViews())
                if (isPlaceholder(*picture)) return picturesQuiet(false);
            return true;
        },
        30);
    visit.opened = frames.busy();
    frames.reset();
    auto page = screen.lock();
    visit.failure = "the page did not open";
    if (!shown || !page || !page->scrollView()) return visit;

    const auto scroll = page->scrollView();
    const double end = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    for (double y = 0; y < end;) {
        y = std::min(end, y + 300);
        frames.step([&] { scroll->setContentOffset({0, y}); });
    }
    visit.scrolled = frames.busy();
    frames.reset();
    visit.shown = picturesShownInView(driver, *page);

    page.reset();
    frames.step([&] { driver.tapId("navgationBarLeftButton"); });
    const bool released = frames.until([&] { return screen.expired(); }, 60);
    visit.closed = frames.busy();

    visit.wall = secondsSince(wallStart);
    visit.longest = frames.longest();
    visit.frames = frames.count();
    visit.drawn = frames.drawn();
    visit.failure = end <= 0 ? "the page did not scroll" : !released ? "the screen was not released" : nullptr;
    return visit;
}

std::map<int, Visit>& visits() {
    static std::map<int, Visit> all;
    return all;
}

void BoxWithPictures(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        const Visit visit = visitBox(pictures);
        if (visit.failure != nullptr) {
            state.SkipWithError(visit.failure);
            break;
        }
        state.SetIterationTime(visit.opened + visit.scrolled + visit.closed);
        state.counters["opened_s"] = visit.opened;
        state.counters["scrolled_s"] = visit.scrolled;
        state.counters["closed_s"] = visit.closed;
        state.counters["per_drawn_frame_ms"] = visit.perDrawnFrame() * 1000;
        state.counters["longest_frame_ms"] = visit.longest * 1000;
        state.counters["frames"] = visit.frames;
        state.counters["drawn"] = visit.drawn;
        state.counters["shown"] = visit.shown;
        visits()[pictures] = visit;
    }
}

BENCHMARK(BoxWithPictures)->Arg(4)->Arg(10)->Arg(100)->Arg(400)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const auto& all = visits();
    std::printf("\nThe box page opened, scrolled and closed: main-thread time per phase and per drawn frame\n");
    for (const auto& [pictures, v] : all) {
        std::printf("  %4d pictures: opened %.3f s, scrolled %.3f s, closed %.3f s (wall %.2f s, %d frames, %d drawn);"
                    " per drawn frame %.2f ms, longest frame %.1f ms, shown in view %d/%d\n",
                    pictures, v.opened, v.scrolled, v.closed, v.wall, v.frames, v.drawn, v.perDrawnFrame() * 1000,
                    v.longest * 1000, v.shown, pictures);
    }
    std::printf("Target at every size: under %.1f ms per drawn frame, no frame longer than %.0f ms.\n",
                kTargetPerDrawnFrameSeconds * 1000, kTargetLongestFrameSeconds * 1000);
    benchmark::Shutdown();
    return 0;
}
