#include "platform/foundation/Environment.h"
#include "platform/media/ImageLoader.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/platform/media/MediaServer.h"
#include "tests/platform/media/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

using platform::RunLoop;
using platform::media::ImageLoader;
using platform::ui::Image;
using platform::ui::ImageView;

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
    bool runUntil(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 5); }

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
    RunLoop::main().runUntil([&] { return loader.activeDownloads() == 0; }, 1);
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
    RunLoop::main().runUntil([] { return false; }, 0.3);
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
