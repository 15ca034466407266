#pragma once
// The image loader's two caches, keyed by URL.
// Memory: decoded pictures, bounded by their pixel bytes; the least recently used go first. A picture that is not
// decoded at its file's size is kept under its URL all the same (the loader decides whether it has enough pixels).
// Disk: the downloaded bytes, one file per URL (named by the URL's SHA-256) in a folder under the app home, bounded
// by the files' total size; the oldest written go first. The disk cache survives a restart of the app. Main thread
// only, except a DiskStore: the disk's folder and limit as they stand, for a worker to write a picture's bytes (the
// writes are made durable, which costs a frame or more of waiting on the disk).

#include "platform/ui/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::media {

class ImageCache {
public:
    // Writes to the disk cache of one folder and limit; safe on any thread (files are written whole, then renamed).
    struct DiskStore {
        std::string directory;
        std::uint64_t limit = kDefaultDiskLimit;
        void store(const std::string& url, const std::vector<std::uint8_t>& bytes) const;
        std::string path(const std::string& url) const;
        void trim() const;
    };

    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{24} << 20;
    static constexpr std::uint64_t kDefaultDiskLimit = std::uint64_t{64} << 20;

    ImageCache() = default;

    // Memory cache.
    std::shared_ptr<ui::Image> imageFromMemory(const std::string& url);
    // Keeps `image` (a picture larger than the whole limit is not kept), then drops the least recently used until
    // the total fits.
    void storeInMemory(const std::string& url, std::shared_ptr<ui::Image> image);
    void clearMemory();
    // Drops the pictures that nothing but this cache holds.
    void releaseUnused();
    std::size_t memoryBytes() const { return memoryBytes_; }
    std::size_t memoryCount() const { return entries_.size(); }
    std::size_t memoryLimit() const { return memoryLimit_; }
    void setMemoryLimit(std::size_t bytes);

    // Disk cache. An empty folder means "<app caches>/ImageCache", looked up at each use (the app home may change).
    void setDiskDirectory(std::string directory) { diskDirectory_ = std::move(directory); }
    std::string diskDirectory() const;
    std::optional<std::vector<std::uint8_t>> dataFromDisk(const std::string& url) const;
    void storeOnDisk(const std::string& url, const std::vector<std::uint8_t>& bytes);
    void removeFromDisk(const std::string& url);
    void clearDisk();
    std::uint64_t diskBytes() const;
    std::uint64_t diskLimit() const { return diskLimit_; }
    void setDiskLimit(std::uint64_t bytes);
    std::string diskPath(const std::string& url) const;
    DiskStore diskStore() const { return {diskDirectory(), diskLimit_}; }

    static std::size_t costOf(const ui::Image& image) { return image.rgba().size(); }

private:
    struct Entry {
        std::string url;
        std::shared_ptr<ui::Image> image;
        std::size_t cost = 0;
    };
    void trimMemory();

    std::list<Entry> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
    std::size_t memoryBytes_ = 0;
    std::size_t memoryLimit_ = kDefaultMemoryLimit;
    std::string diskDirectory_;
    std::uint64_t diskLimit_ = kDefaultDiskLimit;
};

}  // namespace platform::media
