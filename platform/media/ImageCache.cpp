#include "platform/media/ImageCache.h"

#include "platform/crypto/Digest.h"
#include "platform/foundation/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform::media {

namespace fs = std::filesystem;

std::shared_ptr<ui::Image> ImageCache::imageFromMemory(const std::string& url) {
    auto it = entries_.find(url);
    if (it == entries_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
}

void ImageCache::storeInMemory(const std::string& url, std::shared_ptr<ui::Image> image) {
    if (!image) return;
    if (auto it = entries_.find(url); it != entries_.end()) {
        memoryBytes_ -= it->second->cost;
        lru_.erase(it->second);
        entries_.erase(it);
    }
    const std::size_t cost = costOf(*image);
    if (cost > memoryLimit_) return;
    lru_.push_front({url, std::move(image), cost});
    entries_[url] = lru_.begin();
    memoryBytes_ += cost;
    trimMemory();
}

void ImageCache::trimMemory() {
    while (memoryBytes_ > memoryLimit_ && !lru_.empty()) {
        memoryBytes_ -= lru_.back().cost;
        entries_.erase(lru_.back().url);
        lru_.pop_back();
    }
}

void ImageCache::clearMemory() {
    lru_.clear();
    entries_.clear();
    memoryBytes_ = 0;
}

void ImageCache::releaseUnused() {
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->image.use_count() == 1) {
            memoryBytes_ -= it->cost;
            entries_.erase(it->url);
            it = lru_.erase(it);
        } else {
            ++it;
        }
    }
}

void ImageCache::setMemoryLimit(std::size_t bytes) {
    memoryLimit_ = bytes;
    trimMemory();
}

std::string ImageCache::diskDirectory() const {
    if (!diskDirectory_.empty()) return diskDirectory_;
    return FileManager::appendingPathComponent(FileManager::cachesDirectory(), "ImageCache");
}

std::string ImageCache::diskPath(const std::string& url) const { return diskStore().path(url); }

std::string ImageCache::DiskStore::path(const std::string& url) const {
    return FileManager::appendingPathComponent(directory, crypto::Digest::sha256Hex(url));
}

std::optional<std::vector<std::uint8_t>> ImageCache::dataFromDisk(const std::string& url) const {
    auto data = FileManager::readData(diskPath(url));
    if (!data || data->empty()) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

void ImageCache::storeOnDisk(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    diskStore().store(url, bytes);
}

void ImageCache::DiskStore::store(const std::string& url, const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty() || bytes.size() > limit) return;
    if (!FileManager::createDirectory(directory, true)) return;
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (FileManager::writeFile(path(url), contents, true)) trim();
}

void ImageCache::removeFromDisk(const std::string& url) { FileManager::removeItem(diskPath(url)); }

void ImageCache::clearDisk() {
    std::error_code ec;
    fs::remove_all(diskDirectory(), ec);
}

std::uint64_t ImageCache::diskBytes() const {
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(diskDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) total += it->file_size(ec);
    }
    return total;
}

void ImageCache::setDiskLimit(std::uint64_t bytes) {
    diskLimit_ = bytes;
    diskStore().trim();
}

void ImageCache::DiskStore::trim() const {
    struct File {
        fs::path path;
        fs::file_time_type written;
        std::uint64_t size;
    };
    std::vector<File> files;
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto size = it->file_size(fileError);
        const auto written = it->last_write_time(fileError);
        if (fileError) continue;
        files.push_back({it->path(), written, size});
        total += size;
    }
    if (total <= limit) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    for (const auto& file : files) {
        if (total <= limit) break;
        std::error_code removeError;
        if (fs::remove(file.path, removeError)) total -= file.size;
    }
}

}  // namespace platform::media
