#include "platform/media/ImageLoader.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/ImageDecoder.h"
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <utility>

namespace platform::media {

void ImageLoader::Handle::cancel() {
    if (auto alive = alive_.lock()) *alive = false;
}

ImageLoader::ImageLoader() : maxPixels_(ImageDecoder::kDefaultMaxPixels) {}

ImageLoader::~ImageLoader() {
    *lifetime_ = false;
    for (auto& [url, download] : downloads_)
        if (download.client) download.client->cancel();
}

ImageLoader& ImageLoader::shared() { return Environment::current().get<ImageLoader>(); }

void ImageLoader::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                           std::shared_ptr<ui::Image> placeholder, Completion completion) {
    if (!view) return;
    forget(view.get());
    view->setImage(std::move(placeholder));
    if (!url.empty()) {
        if (auto image = cache_.imageFromMemory(url)) {
            view->setImage(image);
            if (completion) completion(image);
            return;
        }
    }
    auto alive = std::make_shared<bool>(true);
    viewLoads_[view.get()] = {view, alive, url};
    std::weak_ptr<ui::ImageView> weakView = view;
    const ui::ImageView* key = view.get();
    Waiter waiter{alive, [this, weakView, key, alive, completion = std::move(completion)](
                             const std::shared_ptr<ui::Image>& image) {
                      auto target = weakView.lock();
                      if (auto it = viewLoads_.find(key); it != viewLoads_.end() && it->second.alive == alive)
                          viewLoads_.erase(it);
                      if (!target) return;
                      if (image) target->setImage(image);
                      if (completion) completion(image);
                  }};
    if (url.empty()) {
        std::weak_ptr<bool> lifetime = lifetime_;
        RunLoop::main().async([lifetime, waiter = std::move(waiter)] {
            auto loaderAlive = lifetime.lock();
            if (loaderAlive && *loaderAlive && *waiter.alive) waiter.completion(nullptr);
        });
        return;
    }
    enqueue(url, std::move(waiter));
}

void ImageLoader::cancel(const ui::ImageView& view) { forget(&view); }

void ImageLoader::forget(const ui::ImageView* view) {
    auto it = viewLoads_.find(view);
    if (it == viewLoads_.end()) return;
    *it->second.alive = false;
    const std::string url = it->second.url;
    viewLoads_.erase(it);
    prune(url);
}

void ImageLoader::prune(const std::string& url) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    const bool wanted = std::any_of(it->second.waiters.begin(), it->second.waiters.end(),
                                    [](const Waiter& w) { return *w.alive; });
    if (wanted) return;
    if (it->second.client) it->second.client->cancel();
    // A disk read already posted finds no download and does nothing.
    downloads_.erase(it);
}

ImageLoader::Handle ImageLoader::load(const std::string& url, Completion completion) {
    Handle handle;
    auto alive = std::make_shared<bool>(true);
    handle.alive_ = alive;
    if (!url.empty()) {
        if (auto image = cache_.imageFromMemory(url)) {
            std::weak_ptr<bool> lifetime = lifetime_;
            RunLoop::main().async([lifetime, alive, image, completion = std::move(completion)] {
                auto loaderAlive = lifetime.lock();
                if (loaderAlive && *loaderAlive && *alive && completion) completion(image);
            });
            return handle;
        }
    }
    Waiter waiter{alive, [completion = std::move(completion)](const std::shared_ptr<ui::Image>& image) {
                      if (completion) completion(image);
                  }};
    if (url.empty()) {
        std::weak_ptr<bool> lifetime = lifetime_;
        RunLoop::main().async([lifetime, waiter = std::move(waiter)] {
            auto loaderAlive = lifetime.lock();
            if (loaderAlive && *loaderAlive && *waiter.alive) waiter.completion(nullptr);
        });
        return handle;
    }
    enqueue(url, std::move(waiter));
    return handle;
}

void ImageLoader::enqueue(const std::string& url, Waiter waiter) {
    if (auto it = downloads_.find(url); it != downloads_.end()) {
        it->second.waiters.push_back(std::move(waiter));
        return;
    }
    Download& download = downloads_[url];
    download.waiters.push_back(std::move(waiter));
    std::weak_ptr<bool> lifetime = lifetime_;
    if (FileManager::fileExists(cache_.diskPath(url))) {
        // Read and decode on a later turn of the run loop, like an answer from the network.
        download.fromDisk = true;
        RunLoop::main().async([this, lifetime, url] {
            auto loaderAlive = lifetime.lock();
            if (!loaderAlive || !*loaderAlive) return;
            auto it = downloads_.find(url);
            if (it == downloads_.end() || !it->second.fromDisk) return;
            const auto bytes = cache_.dataFromDisk(url);
            if (auto image = bytes ? decode(*bytes) : nullptr) {
                cache_.storeInMemory(url, image);
                finish(url, image);
                return;
            }
            // A damaged cache file: forget it and fetch the picture again.
            cache_.removeFromDisk(url);
            it->second.fromDisk = false;
            fetch(url);
        });
        return;
    }
    fetch(url);
}

void ImageLoader::fetch(const std::string& url) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    auto client = net::HttpClient::create();
    it->second.client = client;
    client->setTimeoutInterval(timeout_);
    client->setResponseDecoding(net::ResponseDecoding::Raw);
    client->setMaximumResponseSize(kMaximumPictureBytes);
    std::weak_ptr<bool> lifetime = lifetime_;
    client->GET(
        url, Value(),
        [this, lifetime, url](const Value& value) {
            auto alive = lifetime.lock();
            if (!alive || !*alive) return;
            const auto* data = value.data();
            downloaded(url, data ? std::vector<std::uint8_t>(data->begin(), data->end()) : std::vector<std::uint8_t>{});
        },
        [this, lifetime, url](const platform::Error& error) {
            auto alive = lifetime.lock();
            if (!alive || !*alive) return;
            Log::write("image load failed: " + url + ": " + error.localizedDescription);
            finish(url, nullptr);
        });
}

std::shared_ptr<ui::Image> ImageLoader::decode(const std::vector<std::uint8_t>& bytes) const {
    return ImageDecoder::decode(bytes.data(), bytes.size(), maxPixels_, decodeTargetPixels_);
}

void ImageLoader::downloaded(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    auto image = decode(bytes);
    if (image) {
        cache_.storeInMemory(url, image);
        cache_.storeOnDisk(url, bytes);
    } else {
        Log::write("image not decoded: " + url);
    }
    finish(url, image);
}

void ImageLoader::finish(const std::string& url, const std::shared_ptr<ui::Image>& image) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    auto waiters = std::move(it->second.waiters);
    downloads_.erase(it);
    for (auto& waiter : waiters)
        if (*waiter.alive) waiter.completion(image);
}

void ImageLoader::reset() {
    for (auto& [url, download] : downloads_) {
        if (download.client) download.client->cancel();
        for (auto& waiter : download.waiters) *waiter.alive = false;
    }
    downloads_.clear();
    for (auto& [view, load] : viewLoads_) *load.alive = false;
    viewLoads_.clear();
    cache_.clearMemory();
    *lifetime_ = false;
    lifetime_ = std::make_shared<bool>(true);
}

}  // namespace platform::media
