#include "platform/media/ImageCache.h"

#include "platform/foundation/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <string>

using platform::media::ImageCache;
using platform::ui::Image;

namespace {

std::shared_ptr<Image> picture(int width, int height) {
    return Image::fromPixels(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 7));
}

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("image-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        cache.setDiskDirectory(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    ImageCache cache;
};

TEST_F(ImageCacheTest, MemoryIsBoundedByBytesAndDropsTheLeastRecentlyUsed) {
    cache.setMemoryLimit(3 * 100 * 4);  // three 10 x 10 pictures
    cache.storeInMemory("a", picture(10, 10));
    cache.storeInMemory("b", picture(10, 10));
    cache.storeInMemory("c", picture(10, 10));
    ASSERT_TRUE(cache.imageFromMemory("a"));  // "a" is now the most recently used
    cache.storeInMemory("d", picture(10, 10));
    EXPECT_TRUE(cache.imageFromMemory("a"));
    EXPECT_FALSE(cache.imageFromMemory("b"));
    EXPECT_TRUE(cache.imageFromMemory("c"));
    EXPECT_TRUE(cache.imageFromMemory("d"));
    EXPECT_EQ(cache.memoryBytes(), 1200u);

    cache.storeInMemory("huge", picture(20, 20));  // larger than the whole limit: not kept, nothing evicted
    EXPECT_FALSE(cache.imageFromMemory("huge"));
    EXPECT_EQ(cache.memoryCount(), 3u);

    cache.setMemoryLimit(400);
    EXPECT_EQ(cache.memoryCount(), 1u);
    EXPECT_LE(cache.memoryBytes(), 400u);
}

TEST_F(ImageCacheTest, DiskIsBoundedBySizeAndDropsTheOldestWrittenFirst) {
    cache.setDiskLimit(250);
    const std::vector<std::uint8_t> hundred(100, 1);
    // Modification times set apart by hand: writes in a row may share one tick of the file system's clock.
    const auto writtenAgo = [&](const std::string& url, int seconds) {
        std::filesystem::last_write_time(cache.diskPath(url),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
    };
    cache.storeOnDisk("http://h/1", hundred);
    writtenAgo("http://h/1", 20);
    cache.storeOnDisk("http://h/2", hundred);
    writtenAgo("http://h/2", 10);
    cache.storeOnDisk("http://h/3", hundred);
    EXPECT_FALSE(cache.dataFromDisk("http://h/1"));
    EXPECT_TRUE(cache.dataFromDisk("http://h/2"));
    EXPECT_TRUE(cache.dataFromDisk("http://h/3"));
    EXPECT_LE(cache.diskBytes(), 250u);

    cache.storeOnDisk("http://h/big", std::vector<std::uint8_t>(300, 2));  // larger than the limit: not written
    EXPECT_FALSE(cache.dataFromDisk("http://h/big"));
    EXPECT_TRUE(cache.dataFromDisk("http://h/3"));
}

TEST_F(ImageCacheTest, DiskFilesOutliveTheCacheObject) {
    cache.storeOnDisk("http://h/p.png", {1, 2, 3});
    ImageCache later;
    later.setDiskDirectory(dir.string());
    ASSERT_TRUE(later.dataFromDisk("http://h/p.png"));
    EXPECT_EQ(*later.dataFromDisk("http://h/p.png"), (std::vector<std::uint8_t>{1, 2, 3}));
    later.clearDisk();
    EXPECT_FALSE(cache.dataFromDisk("http://h/p.png"));
}

}  // namespace
