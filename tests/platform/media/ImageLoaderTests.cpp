#include "platform/foundation/Environment.h"
#include "platform/media/ImageLoader.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/DecoderQueue.h"
#include "platform/ui/controllers/Window.h"
#include "platform/ui/lists/ScrollView.h"
#include "tests/platform/media/MediaServer.h"
#include "tests/platform/media/Pictures.h"
#include "tests/support/Drained.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <filesystem>

using platform::RunLoop;
using platform::media::ImageLoader;
using platform::ui::Image;
using platform::ui::ImageView;
using platform::ui::ScrollView;
using platform::ui::Window;

namespace {

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_.emplace();
        home = environment_->home();
        server.put("/wide.png", "image/png", mediatest::pngBytes(200, 100));
        server.put("/tall.jpg", "image/jpeg", mediatest::jpegBytes(60, 120));
        server.put("/broken.png", "image/png", "not a picture");
        placeholder = Image::withColor(platform::ui::Color::fromRGB255(1, 2, 3), {10, 10});
    }
    void TearDown() override {
        server.release();
        loader.reset();
        environment_.reset();
    }
    std::optional<platform::EnvironmentScope> environment_;
    // Runs the main loop until `pred` holds (answers come from the server's thread).
    // Real time, for the network and the decoders: a bound a busy machine keeps (a huge picture takes seconds to
    // decode under the sanitizers when every core is busy); it returns as soon as `pred` holds.
    bool runUntil(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 60); }

    std::filesystem::path home;
    mediatest::MediaServer server;
    ImageLoader loader;
    std::shared_ptr<Image> placeholder;
};

TEST_F(ImageLoaderTest, ShowsThePlaceholderThenThePictureAndCompletesOnTheRunLoop) {
    auto view = std::make_shared<ImageView>();
    std::shared_ptr<Image> delivered;
    int calls = 0;
    loader.setImage(view, server.url("/wide.png"), placeholder, [&](const std::shared_ptr<Image>& image) {
        delivered = image;
        ++calls;
    });
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(view->image(), delivered);
    EXPECT_EQ(delivered->size().width, 200);
    EXPECT_EQ(delivered->size().height, 100);
    EXPECT_EQ(calls, 1);
}

TEST_F(ImageLoaderTest, ViewsWaitingOnOneUrlShareOneDownload) {
    server.hold();
    std::vector<std::shared_ptr<ImageView>> views;
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        views.push_back(std::make_shared<ImageView>());
        loader.setImage(views.back(), server.url("/tall.jpg"), placeholder, [&](const auto&) { ++done; });
    }
    std::shared_ptr<Image> plain;
    loader.load(server.url("/tall.jpg"), [&](const std::shared_ptr<Image>& image) { plain = image; });
    EXPECT_EQ(loader.activeDownloads(), 1u);
    ASSERT_TRUE(server.waitForRequests("/tall.jpg", 1));
    server.release();
    ASSERT_TRUE(runUntil([&] { return done == 3 && plain; }));
    EXPECT_EQ(server.requests("/tall.jpg"), 1u);
    for (const auto& view : views) EXPECT_EQ(view->image(), plain);
}

TEST_F(ImageLoaderTest, AReusedViewGetsOnlyItsLatestPicture) {
    server.hold();
    auto view = std::make_shared<ImageView>();
    bool firstCalled = false, secondCalled = false;
    loader.setImage(view, server.url("/wide.png"), placeholder, [&](const auto&) { firstCalled = true; });
    loader.setImage(view, server.url("/tall.jpg"), placeholder, [&](const auto&) { secondCalled = true; });
    server.release();
    ASSERT_TRUE(runUntil([&] { return secondCalled; }));
    ASSERT_TRUE(testsupport::drained());
    EXPECT_EQ(loader.activeDownloads(), 0u);
    EXPECT_FALSE(firstCalled);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelHeight(), 120);
}

TEST_F(ImageLoaderTest, AReleasedViewIsNotKeptAliveAndGetsNothing) {
    server.hold();
    auto view = std::make_shared<ImageView>();
    std::weak_ptr<ImageView> weak = view;
    bool called = false;
    loader.setImage(view, server.url("/wide.png"), placeholder, [&](const auto&) { called = true; });
    std::shared_ptr<Image> other;
    loader.load(server.url("/wide.png"), [&](const std::shared_ptr<Image>& image) { other = image; });
    view.reset();
    EXPECT_TRUE(weak.expired());
    server.release();
    ASSERT_TRUE(runUntil([&] { return other != nullptr; }));
    EXPECT_FALSE(called);
}

TEST_F(ImageLoaderTest, ACancelledLoadNeverCompletes) {
    server.hold();
    bool called = false;
    auto handle = loader.load(server.url("/wide.png"), [&](const auto&) { called = true; });
    handle.cancel();
    server.release();
    ASSERT_TRUE(testsupport::drained());
    EXPECT_FALSE(called);
    EXPECT_EQ(loader.activeDownloads(), 0u);
}

TEST_F(ImageLoaderTest, AFailedOrUndecodablePictureKeepsThePlaceholderAndIsNotCached) {
    for (const std::string path : {"/missing.png", "/broken.png"}) {
        auto view = std::make_shared<ImageView>();
        bool done = false;
        std::shared_ptr<Image> delivered = placeholder;
        loader.setImage(view, server.url(path), placeholder, [&](const std::shared_ptr<Image>& image) {
            delivered = image;
            done = true;
        });
        ASSERT_TRUE(runUntil([&] { return done; })) << path;
        EXPECT_FALSE(delivered) << path;
        EXPECT_EQ(view->image(), placeholder) << path;
        EXPECT_FALSE(loader.cache().imageFromMemory(server.url(path))) << path;
        EXPECT_FALSE(loader.cache().dataFromDisk(server.url(path))) << path;
    }
}

TEST_F(ImageLoaderTest, ASecondLoadComesFromMemoryAtOnceWithoutARequest) {
    auto first = std::make_shared<ImageView>();
    bool done = false;
    loader.setImage(first, server.url("/wide.png"), placeholder, [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    auto second = std::make_shared<ImageView>();
    std::shared_ptr<Image> delivered;
    loader.setImage(second, server.url("/wide.png"), placeholder,
                    [&](const std::shared_ptr<Image>& image) { delivered = image; });
    EXPECT_EQ(second->image(), first->image());
    EXPECT_EQ(delivered, first->image());
    EXPECT_EQ(server.requests("/wide.png"), 1u);
}

TEST_F(ImageLoaderTest, TheDiskCacheSurvivesARestart) {
    {
        ImageLoader before;
        std::shared_ptr<Image> image;
        before.load(server.url("/tall.jpg"), [&](const std::shared_ptr<Image>& i) { image = i; });
        ASSERT_TRUE(runUntil([&] { return image != nullptr; }));
    }
    ImageLoader after;  // a new process: empty memory cache, same app home
    auto view = std::make_shared<ImageView>();
    bool done = false;
    after.setImage(view, server.url("/tall.jpg"), placeholder, [&](const auto&) { done = true; });
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(view->image()->pixelWidth(), 60);
    EXPECT_EQ(server.requests("/tall.jpg"), 1u);
}

TEST_F(ImageLoaderTest, AnOversizedPictureIsRefused) {
    loader.setMaxPixels(100 * 100);
    auto view = std::make_shared<ImageView>();
    bool done = false;
    std::shared_ptr<Image> delivered = placeholder;
    loader.setImage(view, server.url("/wide.png"), placeholder, [&](const std::shared_ptr<Image>& image) {
        delivered = image;
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_FALSE(delivered);
    EXPECT_EQ(view->image(), placeholder);
}

std::shared_ptr<ImageView> viewOf(double width, double height) {
    auto view = std::make_shared<ImageView>(platform::ui::Rect{0, 0, width, height});
    view->setContentMode(platform::ui::ContentMode::ScaleToFill);
    return view;
}

// Six of these once took the app past 1.8 GB: a small file of 8192 x 8192 pixels is decoded at the pixels its
// view shows at the screen's scale (2), and keeps its size in points.
TEST_F(ImageLoaderTest, AHugePictureDecodesAtTheSizeItsViewShows) {
    server.put("/huge.png", "image/png", mediatest::hostilePng());
    auto view = viewOf(150, 100);
    bool done = false;
    loader.setImage(view, server.url("/huge.png"), placeholder, [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_NE(view->image(), placeholder);
    EXPECT_EQ(view->image()->pixelWidth(), 300);
    EXPECT_EQ(view->image()->pixelHeight(), 300);
    EXPECT_EQ(view->image()->size().width, 8192);
    EXPECT_LE(loader.decodedBytes(), std::size_t{300} * 300 * 4);

    // Without a view (a web page's picture) it is at most as wide as the screen: 320 points at scale 2.
    std::shared_ptr<Image> plain;
    server.put("/huge-too.png", "image/png", mediatest::hostilePng());
    loader.load(server.url("/huge-too.png"), [&](const std::shared_ptr<Image>& image) { plain = image; });
    ASSERT_TRUE(runUntil([&] { return plain != nullptr; }));
    EXPECT_EQ(plain->pixelWidth(), 640);
    EXPECT_EQ(plain->size().height, 8192);
}

// The pictures alive at once stay within the budget: once it runs short a picture in view decodes smaller, then
// not at all (its view waits for room); pictures given back make room again.
TEST_F(ImageLoaderTest, DecodedPicturesStayWithinTheBudget) {
    constexpr std::size_t kPicture = 200 * 100 * 4;  // /wide.png, in a view that shows all of it
    loader.setDecodedBudget(kPicture * 5 / 2);
    auto window = std::make_shared<Window>();
    std::vector<std::shared_ptr<ImageView>> views;
    const struct {
        int width;  // 0: not decoded
    } expected[] = {{200}, {200}, {141}, {0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string path = "/wide" + std::to_string(i) + ".png";
        server.put(path, "image/png", mediatest::pngBytes(200, 100));
        views.push_back(viewOf(100, 50));
        window->addSubview(views.back());
        bool done = false;
        loader.setImage(views.back(), server.url(path), placeholder, [&](const auto&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return loader.activeDownloads() == 0; })) << i;
        EXPECT_EQ(done, expected[i].width != 0) << i;
        EXPECT_LE(loader.decodedBytes(), loader.decodedBudget()) << i;
        if (expected[i].width == 0) {
            EXPECT_EQ(views.back()->image(), placeholder) << i;
        } else {
            EXPECT_EQ(views.back()->image()->pixelWidth(), expected[i].width) << i;
        }
    }
    views.clear();
    window.reset();
    auto again = viewOf(100, 50);
    bool done = false;
    loader.setImage(again, server.url("/wide3.png"), placeholder, [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(again->image()->pixelWidth(), 200);
}

// A window whose scroll view holds one picture view per screen-and-more (1200 points apart: a view in sight has
// none of the others near it).
struct ScrolledPictures {
    static constexpr double kApart = 1200;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(window->bounds());
    std::vector<std::shared_ptr<ImageView>> views;

    explicit ScrolledPictures(int count) {
        window->addSubview(scroll);
        scroll->setContentSize({window->bounds().width(), kApart * count});
        for (int i = 0; i < count; ++i) {
            views.push_back(viewOf(100, 50));
            views.back()->setFrame({0, kApart * i, 100, 50});
            scroll->addSubview(views.back());
        }
    }
    void scrollTo(int index) { scroll->setContentOffset({0, kApart * index}); }
};

constexpr std::size_t kWidePicture = 200 * 100 * 4;  // a 200 x 100 PNG in a view that shows all of it

// Once the budget is spent by pictures far from view, a picture scrolled into view still shows, whole: the
// farthest give theirs back, and they come back from the disk cache when scrolled to again.
TEST_F(ImageLoaderTest, APictureScrolledIntoViewShowsOnceTheBudgetIsSpentFarAway) {
    loader.setDecodedBudget(kWidePicture * 5 / 2);
    ScrolledPictures page(4);
    for (std::size_t i = 0; i < page.views.size(); ++i) {
        const std::string path = "/far" + std::to_string(i) + ".png";
        server.put(path, "image/png", mediatest::pngBytes(200, 100));
        loader.setImage(page.views[i], server.url(path), placeholder);
        ASSERT_TRUE(runUntil([&] { return loader.activeDownloads() == 0; })) << i;
    }
    const auto& last = page.views.back();
    ASSERT_EQ(last->image(), placeholder);  // the budget was spent before it

    page.scrollTo(3);
    ASSERT_TRUE(runUntil([&] { return last->image() != placeholder; }));
    EXPECT_EQ(last->image()->pixelWidth(), 200);
    EXPECT_EQ(page.views.front()->image(), placeholder);
    EXPECT_LE(loader.decodedBytes(), loader.decodedBudget());

    page.scrollTo(0);
    ASSERT_TRUE(runUntil([&] { return page.views.front()->image() != placeholder; }));
    EXPECT_EQ(page.views.front()->image()->pixelWidth(), 200);
    EXPECT_EQ(server.requests("/far0.png"), 1u);
    EXPECT_EQ(server.requests("/far3.png"), 1u);
}

// Scrolling through many more pictures than the budget holds shows each one whole as it comes into view, and the
// pictures alive at once stay within the budget all the way; each is downloaded once.
TEST_F(ImageLoaderTest, TheBudgetHoldsWhileScrollingThroughManyPictures) {
    loader.setDecodedBudget(kWidePicture * 5 / 2);
    constexpr int kCount = 12;
    ScrolledPictures page(kCount);
    for (int i = 0; i < kCount; ++i) {
        const std::string path = "/many" + std::to_string(i) + ".png";
        server.put(path, "image/png", mediatest::pngBytes(200, 100));
        loader.setImage(page.views[static_cast<std::size_t>(i)], server.url(path), placeholder);
    }
    ASSERT_TRUE(runUntil([&] { return loader.activeDownloads() == 0; }));
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kCount; ++i) {
            const auto& view = page.views[static_cast<std::size_t>(i)];
            page.scrollTo(i);
            ASSERT_TRUE(runUntil([&] {
                EXPECT_LE(loader.decodedBytes(), loader.decodedBudget());
                return view->image() != placeholder;
            })) << pass << " " << i;
            EXPECT_EQ(view->image()->pixelWidth(), 200) << pass << " " << i;
        }
    }
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(server.requests("/many" + std::to_string(i) + ".png"), 1u) << i;
}

// A picture decoded small for a small view is decoded again (from the disk cache) for a larger one.
TEST_F(ImageLoaderTest, ALargerViewDoesNotGetTheSmallerDecodedPicture) {
    auto small = viewOf(25, 12.5);
    bool done = false;
    loader.setImage(small, server.url("/wide.png"), placeholder, [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(small->image()->pixelWidth(), 50);

    auto large = viewOf(100, 50);
    done = false;
    loader.setImage(large, server.url("/wide.png"), placeholder, [&](const auto&) { done = true; });
    EXPECT_EQ(large->image(), placeholder);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(large->image()->pixelWidth(), 200);
    EXPECT_EQ(server.requests("/wide.png"), 1u);

    auto smallAgain = viewOf(25, 12.5);  // the larger one serves it at once
    loader.setImage(smallAgain, server.url("/wide.png"), placeholder);
    EXPECT_EQ(smallAgain->image(), large->image());
}

// Pictures are decoded on a worker and handed over through the main run loop: the queue counts a job until its
// result is posted, so a test (or the driver) that waits for the count and the loop misses nothing.
TEST(DecoderQueueTest, DecodesOnAWorkerAndDeliversThroughTheMainRunLoop) {
    platform::EnvironmentScope environment;
    auto& queue = platform::media::DecoderQueue::shared();
    std::thread::id worker;
    std::shared_ptr<Image> delivered;
    const auto picture = Image::withColor(platform::ui::Color::fromRGB255(1, 2, 3), {2, 2});
    queue.submit(
        [&worker, picture] {
            worker = std::this_thread::get_id();
            return picture;
        },
        [&delivered](std::shared_ptr<Image> image) { delivered = std::move(image); });
    EXPECT_EQ(queue.activeCount(), 1u);
    // Waiting for the worker's post without turning the main loop (a generous bound: CI machines are busy). The job
    // counts until the loop hands its result over, so "none active and nothing posted" means every result arrived.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (RunLoop::main().pendingTaskCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(RunLoop::main().pendingTaskCount(), 1u);
    EXPECT_EQ(queue.activeCount(), 1u);
    EXPECT_FALSE(delivered);
    RunLoop::main().runPending();
    EXPECT_EQ(queue.activeCount(), 0u);
    EXPECT_EQ(delivered, picture);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(ImageLoaderTest, AnEmptyUrlShowsThePlaceholderAndCompletesWithNone) {
    auto view = std::make_shared<ImageView>();
    bool done = false;
    std::shared_ptr<Image> delivered = placeholder;
    loader.setImage(view, "", placeholder, [&](const std::shared_ptr<Image>& image) {
        delivered = image;
        done = true;
    });
    EXPECT_FALSE(done);
    RunLoop::main().runPending();
    EXPECT_TRUE(done);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(view->image(), placeholder);
}

}  // namespace
