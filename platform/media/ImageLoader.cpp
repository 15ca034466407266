#include "platform/media/ImageLoader.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/DecoderQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/views/DisplayMarks.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace platform::media {

namespace {

// Fewer pixels than this are not worth decoding: the budget is spent.
constexpr std::size_t kSmallestGrant = 64 * 64;

// Whether a view this far from the visible area (in points) is near it: a scroll of a screen's height away.
bool isNear(double distance) { return distance <= ui::Screen::main().bounds().size.height; }

// Whether `image` has the pixels `target` asks of a picture of its size.
bool covers(const ui::Image& image, const ImageDecoder::Target& target) {
    const ui::Size size = image.size();
    if (image.pixelWidth() >= size.width && image.pixelHeight() >= size.height) return true;
    const ui::Size needed = ImageDecoder::decodedSize(static_cast<std::uint32_t>(size.width),
                                                      static_cast<std::uint32_t>(size.height), target);
    return needed.width <= image.pixelWidth() && needed.height <= image.pixelHeight();
}

// The bytes a picture decoded for `target` is expected to take: twice the pixels asked for (its proportions may
// differ from the view's), or the bound when no size is asked for.
std::size_t expectedBytes(const ImageDecoder::Target& target) {
    std::size_t pixels = target.maxPixels;
    if (target.width > 0 && target.height > 0)
        pixels = std::min(pixels, 2 * static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height));
    return pixels * 4;
}

// What several waiters on one download need together.
ImageDecoder::Target combined(const ImageDecoder::Target& a, const ImageDecoder::Target& b) {
    return {std::max(a.width, b.width), std::max(a.height, b.height), std::max(a.maxPixels, b.maxPixels)};
}

}  // namespace

// Distances of views from the visible area in one pass over many views: each superview's area is found once.
class ImageLoader::Distances {
public:
    double of(const ui::View& view) {
        const ui::View* parent = view.superviewPointer();
        if (parent == nullptr) return std::numeric_limits<double>::infinity();
        auto [it, added] = areas_.try_emplace(parent);
        if (added) it->second = parent->visibleAreaOfSubviews();
        return view.distanceFromVisibleArea(it->second);
    }

private:
    std::unordered_map<const ui::View*, std::optional<ui::Rect>> areas_;
};

class ImageLoader::Budget {
public:
    explicit Budget(std::size_t limit) : limit_(limit) {}
    void setLimit(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        limit_ = bytes;
    }
    std::size_t limit() const {
        std::lock_guard lock(mutex_);
        return limit_;
    }
    std::size_t used() const {
        std::lock_guard lock(mutex_);
        return usedLocked();
    }
    // Pixels granted to a decode that wants `pixels` (what is left when less, unless `whole`; 0 when too little is).
    std::size_t take(std::size_t pixels, bool whole) {
        std::lock_guard lock(mutex_);
        const std::size_t used = usedLocked();
        const std::size_t left = used < limit_ ? (limit_ - used) / 4 : 0;
        const std::size_t grant = std::min(pixels, left);
        if (grant < std::min(pixels, whole ? pixels : kSmallestGrant)) return 0;
        reserved_ += grant * 4;
        return grant;
    }
    // The decode given `pixels` ended: its picture (if any) counts instead while it lives.
    void settle(std::size_t pixels, const std::shared_ptr<ui::Image>& image) {
        std::lock_guard lock(mutex_);
        reserved_ -= std::min(reserved_, pixels * 4);
        if (image) held_.push_back({image, ImageCache::costOf(*image)});
    }

private:
    struct Held {
        std::weak_ptr<const ui::Image> image;
        std::size_t bytes = 0;
    };
    std::size_t usedLocked() const {
        std::erase_if(held_, [](const Held& held) { return held.image.expired(); });
        std::size_t total = reserved_;
        for (const auto& held : held_) total += held.bytes;
        return total;
    }

    mutable std::mutex mutex_;
    std::size_t limit_;
    std::size_t reserved_ = 0;
    mutable std::vector<Held> held_;  // the pictures decoded, while they live
};

ImageDecoder::Target ImageLoader::decodeTarget(const ui::ImageView* view) {
    const auto& screen = ui::Screen::main();
    const double scale = screen.scale();
    const ui::Size screenSize = screen.bounds().size;
    const auto pixels = [scale](double points) { return static_cast<int>(std::ceil(points * scale)); };
    // No picture needs more pixels than two screens' worth.
    ImageDecoder::Target target;
    target.maxPixels = 2 * static_cast<std::size_t>(pixels(screenSize.width)) *
                       static_cast<std::size_t>(pixels(screenSize.height));
    if (view) {
        const ui::Size size = view->bounds().size;
        const auto mode = view->contentMode();
        const bool scales = mode == ui::ContentMode::ScaleToFill || mode == ui::ContentMode::ScaleAspectFit ||
                            mode == ui::ContentMode::ScaleAspectFill || mode == ui::ContentMode::Redraw;
        if (scales && size.width > 0 && size.height > 0) {
            target.width = pixels(size.width);
            target.height = pixels(size.height);
            return target;
        }
    }
    // Not laid out yet, not scaled to the view, or no view: at most as wide as the screen.
    target.width = pixels(screenSize.width);
    return target;
}

void ImageLoader::Handle::cancel() {
    if (auto alive = alive_.lock()) *alive = false;
}

ImageLoader::ImageLoader()
    : maxPixels_(ImageDecoder::kDefaultMaxPixels), budget_(std::make_shared<Budget>(kDefaultDecodedBudget)) {}

void ImageLoader::setDecodedBudget(std::size_t bytes) { budget_->setLimit(bytes); }

std::size_t ImageLoader::decodedBudget() const { return budget_->limit(); }

std::size_t ImageLoader::decodedBytes() const { return budget_->used(); }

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
    if (viewLoads_.size() >= sweepAt_) dropExpiredViews();
    view->setImage(placeholder);
    const ui::ImageView* key = view.get();
    auto alive = std::make_shared<bool>(true);
    if (url.empty()) {
        viewLoads_[key] = {view, alive, url, std::move(placeholder), {}, {}, ViewLoad::State::Loading, false};
        std::weak_ptr<bool> lifetime = lifetime_;
        RunLoop::main().async([this, lifetime, key, alive, completion = std::move(completion)] {
            auto loaderAlive = lifetime.lock();
            if (!loaderAlive || !*loaderAlive || !*alive) return;
            if (auto it = viewLoads_.find(key); it != viewLoads_.end() && it->second.alive == alive)
                viewLoads_.erase(it);
            if (completion) completion(nullptr);
        });
        return;
    }
    ViewLoad& load = viewLoads_[key] = {view, alive, url, std::move(placeholder), std::move(completion), {},
                                        ViewLoad::State::Loading, false};
    loadFor(key, load, view);
}

void ImageLoader::loadFor(const ui::ImageView* key, ViewLoad& load, const std::shared_ptr<ui::ImageView>& view) {
    const ImageDecoder::Target target = decodeTarget(view.get());
    if (auto image = cachedImage(load.url, target)) {
        loaded(key, load.alive, image);
        return;
    }
    load.state = ViewLoad::State::Loading;
    auto alive = load.alive;
    enqueue(load.url, {alive, [this, key, alive](const std::shared_ptr<ui::Image>& image) { loaded(key, alive, image); },
                       target, view, [this, key, alive] { refused(key, alive); }});
}

void ImageLoader::loaded(const ui::ImageView* key, const std::shared_ptr<bool>& alive,
                         const std::shared_ptr<ui::Image>& image) {
    auto it = viewLoads_.find(key);
    if (it == viewLoads_.end() || it->second.alive != alive) return;
    auto view = it->second.view.lock();
    Completion completion = std::move(it->second.completion);
    it->second.completion = nullptr;
    if (view && image) {
        it->second.picture = image;
        it->second.state = ViewLoad::State::Shown;
    } else {
        viewLoads_.erase(it);  // nothing to give back or to wait for
    }
    if (!view) return;
    if (image) view->setImage(image);
    if (completion) completion(image);
}

void ImageLoader::refused(const ui::ImageView* key, const std::shared_ptr<bool>& alive) {
    auto it = viewLoads_.find(key);
    if (it == viewLoads_.end() || it->second.alive != alive) return;
    it->second.state = ViewLoad::State::Waiting;
    follow();
    // Refused near view (decodes under way took the room): look again once they have landed, not at the next
    // scroll only.
    auto view = it->second.view.lock();
    if (!view || !isNearView(*view)) return;
    std::weak_ptr<bool> lifetime = lifetime_;
    RunLoop::main().async([this, lifetime] {
        auto loaderAlive = lifetime.lock();
        if (loaderAlive && *loaderAlive && following_) shownMayHaveChanged();
    });
}

bool ImageLoader::isNearView(const ui::ImageView& view) { return isNear(view.distanceFromVisibleArea()); }

std::vector<ImageLoader::FarPicture> ImageLoader::farPictures(Distances& distances) {
    std::vector<FarPicture> far;
    for (auto& [key, load] : viewLoads_) {
        if (load.state != ViewLoad::State::Shown) continue;
        auto view = load.view.lock();
        const auto picture = load.picture.lock();
        // A view the app gave another image is no longer the loader's to change.
        if (!view || !picture || view->image() != picture) continue;
        const double distance = distances.of(*view);
        if (!isNear(distance)) far.push_back({distance, &load, std::move(view)});
    }
    return far;
}

bool ImageLoader::hasRoom() const { return budget_->used() + kSmallestGrant * 4 <= budget_->limit(); }

void ImageLoader::giveBackFarPictures(std::size_t bytes) {
    const std::size_t limit = budget_->limit();
    // Decodes needed now that have not landed yet are counted with what they are expected to take.
    const auto fits = [&] { return budget_->used() + promised_ + bytes <= limit; };
    if (fits()) return;
    Distances distances;
    auto far = farPictures(distances);
    std::sort(far.begin(), far.end(),
              [](const FarPicture& a, const FarPicture& b) { return a.distance > b.distance; });
    for (auto& entry : far) {
        if (fits()) break;
        entry.view->setImage(entry.load->placeholder);
        entry.load->picture.reset();
        entry.load->state = ViewLoad::State::Waiting;
        cache_.releaseUnused();
        follow();
    }
}

void ImageLoader::stopLoading(ViewLoad& load) {
    *load.alive = false;
    load.alive = std::make_shared<bool>(true);
    load.state = ViewLoad::State::Waiting;
    load.cameNear = false;
    prune(load.url);
}

void ImageLoader::follow() {
    if (following_) return;
    following_ = true;
    ui::DisplayMarks::shared().addFollower(this, lifetime_, [this] { shownMayHaveChanged(); });
}

void ImageLoader::shownMayHaveChanged() {
    Distances distances;
    std::vector<std::pair<const ui::ImageView*, std::shared_ptr<ui::ImageView>>> near;
    bool waiting = false;
    for (auto it = viewLoads_.begin(); it != viewLoads_.end();) {
        auto& load = it->second;
        auto view = load.view.lock();
        if (!view) {
            it = viewLoads_.erase(it);
            continue;
        }
        if (load.state == ViewLoad::State::Loading && load.cameNear && !isNear(distances.of(*view)))
            stopLoading(load);  // scrolled past before its picture came: not worth decoding now
        if (load.state == ViewLoad::State::Waiting) {
            if (view->image() != load.placeholder) {
                it = viewLoads_.erase(it);  // the app gave the view another image
                continue;
            }
            waiting = true;
            if (isNear(distances.of(*view))) near.emplace_back(it->first, std::move(view));
        }
        ++it;
    }
    // A view near the visible area waits on while the budget has no room and nothing far can give any back.
    if (!near.empty()) cache_.releaseUnused();
    if (!near.empty() && !hasRoom() && farPictures(distances).empty()) near.clear();
    for (const auto& [key, view] : near) {
        auto it = viewLoads_.find(key);
        if (it == viewLoads_.end() || it->second.state != ViewLoad::State::Waiting) continue;
        it->second.cameNear = true;
        it->second.alive = std::make_shared<bool>(true);
        loadFor(key, it->second, view);
    }
    if (!waiting) {
        following_ = false;
        ui::DisplayMarks::shared().removeFollower(this);
    }
}

void ImageLoader::dropExpiredViews() {
    std::erase_if(viewLoads_, [](const auto& entry) { return entry.second.view.expired(); });
    sweepAt_ = std::max<std::size_t>(64, viewLoads_.size() * 2);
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
    const ImageDecoder::Target target = decodeTarget(nullptr);
    if (!url.empty()) {
        if (auto image = cachedImage(url, target)) {
            std::weak_ptr<bool> lifetime = lifetime_;
            RunLoop::main().async([lifetime, alive, image, completion = std::move(completion)] {
                auto loaderAlive = lifetime.lock();
                if (loaderAlive && *loaderAlive && *alive && completion) completion(image);
            });
            return handle;
        }
    }
    Waiter waiter{alive,
                  [completion = std::move(completion)](const std::shared_ptr<ui::Image>& image) {
                      if (completion) completion(image);
                  },
                  target,
                  {},
                  {}};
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

std::shared_ptr<ui::Image> ImageLoader::cachedImage(const std::string& url, const ImageDecoder::Target& target) {
    if (url.empty()) return nullptr;
    auto image = cache_.imageFromMemory(url);
    return image && covers(*image, target) ? image : nullptr;
}

void ImageLoader::enqueue(const std::string& url, Waiter waiter) {
    if (auto it = downloads_.find(url); it != downloads_.end()) {
        it->second.waiters.push_back(std::move(waiter));
        return;
    }
    Download& download = downloads_[url];
    download.id = nextDownloadId_++;
    download.waiters.push_back(std::move(waiter));
    if (FileManager::fileExists(cache_.diskPath(url))) {
        // Read and decoded on a worker, like an answer from the network.
        decode(url, nullptr);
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
            decode(url, std::make_shared<const std::vector<std::uint8_t>>(
                            data ? std::vector<std::uint8_t>(data->begin(), data->end()) : std::vector<std::uint8_t>{}));
        },
        [this, lifetime, url](const platform::Error& error) {
            auto alive = lifetime.lock();
            if (!alive || !*alive) return;
            Log::write("image load failed: " + url + ": " + error.localizedDescription);
            finish(url, nullptr);
        });
}

void ImageLoader::decode(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    ImageDecoder::Target target;
    for (const auto& waiter : it->second.waiters)
        if (*waiter.alive) target = combined(target, waiter.target);
    // A picture only views far from the visible area wait for is decoded whole or not yet (they wait to come
    // near), never smaller: it would be seen small once scrolled to.
    const bool neededNow =
        std::any_of(it->second.waiters.begin(), it->second.waiters.end(), [](const Waiter& waiter) {
            if (!*waiter.alive) return false;
            if (!waiter.refused) return true;  // a load without a view
            const auto view = waiter.view.lock();
            return view && isNearView(*view);
        });
    // Pictures only the memory cache holds make room before a picture that might not fit; then, for a picture
    // needed now, the pictures of views far from the visible area.
    if (budget_->used() + target.maxPixels * 4 > budget_->limit()) {
        cache_.releaseUnused();
        if (neededNow) giveBackFarPictures(expectedBytes(target));
    }
    const std::size_t promise = neededNow ? expectedBytes(target) : 0;
    promised_ += promise;
    // Far pictures still decoding hold budget that they give back once they land: a picture needed now waits for
    // that (decoded whole, or refused and tried again) rather than being decoded smaller against them.
    const bool whole = !neededNow || farDecodes_ > 0;
    if (!neededNow) ++farDecodes_;
    const std::string path = bytes ? std::string() : cache_.diskPath(url);
    auto refused = std::make_shared<bool>(false);
    std::weak_ptr<bool> lifetime = lifetime_;
    // Downloaded bytes that decode go to the disk cache from the worker too: the write waits on the disk.
    std::optional<ImageCache::DiskStore> disk;
    if (bytes) disk = cache_.diskStore();
    DecoderQueue::shared().submit(
        [url, bytes, path, disk = std::move(disk), target, maxPixels = maxPixels_, budget = budget_, refused,
         whole, wanted = std::weak_ptr<bool>(it->second.wanted)]() -> std::shared_ptr<ui::Image> {
            if (!bytes && wanted.expired()) return nullptr;
            std::size_t granted = 0;
            const auto allowance = [&](std::size_t pixels) {
                granted = budget->take(pixels, whole);
                *refused = granted == 0;
                return granted;
            };
            std::optional<std::string> file;
            if (!bytes) file = FileManager::readFile(path);
            auto image = bytes ? ImageDecoder::decode(bytes->data(), bytes->size(), maxPixels, target, allowance)
                         : file ? ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(file->data()),
                                                       file->size(), maxPixels, target, allowance)
                                : nullptr;
            budget->settle(granted, image);
            // A picture the budget refused is decoded again from the disk when it has room.
            if ((image || *refused) && disk) disk->store(url, *bytes);
            return image;
        },
        [this, lifetime, url, id = it->second.id, bytes, refused, promise, far = !neededNow](
            std::shared_ptr<ui::Image> image) {
            auto loaderAlive = lifetime.lock();
            if (!loaderAlive || !*loaderAlive) return;
            promised_ -= std::min(promised_, promise);
            if (far) farDecodes_ -= std::min<std::size_t>(farDecodes_, 1);
            decoded(url, id, image, bytes, *refused);
        });
}

void ImageLoader::decoded(const std::string& url, std::uint64_t id, const std::shared_ptr<ui::Image>& image,
                          const std::shared_ptr<const std::vector<std::uint8_t>>& bytes, bool overBudget) {
    auto it = downloads_.find(url);
    if (it == downloads_.end() || it->second.id != id) return;  // nobody waits for it any more
    if (overBudget) {
        // Views wait for room and are filled later; only a load that ends without its picture is worth a line.
        const auto& waiters = it->second.waiters;
        if (std::any_of(waiters.begin(), waiters.end(), [](const Waiter& w) { return *w.alive && !w.refused; }))
            Log::write("image not decoded, the budget for decoded pictures is spent: " + url);
        finish(url, nullptr, true);
        return;
    }
    if (image) {
        cache_.storeInMemory(url, image);  // the bytes went to the disk cache on the worker
        finish(url, image);
        return;
    }
    if (!bytes) {
        // A damaged cache file: forget it and fetch the picture again.
        cache_.removeFromDisk(url);
        fetch(url);
        return;
    }
    Log::write("image not decoded: " + url);
    finish(url, nullptr);
}

void ImageLoader::finish(const std::string& url, const std::shared_ptr<ui::Image>& image, bool refused) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    auto waiters = std::move(it->second.waiters);
    downloads_.erase(it);
    for (auto& waiter : waiters) {
        if (!*waiter.alive) continue;
        if (refused && waiter.refused)
            waiter.refused();
        else
            waiter.completion(image);
    }
}

void ImageLoader::reset() {
    for (auto& [url, download] : downloads_) {
        if (download.client) download.client->cancel();
        for (auto& waiter : download.waiters) *waiter.alive = false;
    }
    downloads_.clear();
    for (auto& [view, load] : viewLoads_) *load.alive = false;
    viewLoads_.clear();
    if (following_) ui::DisplayMarks::shared().removeFollower(this);
    following_ = false;
    cache_.clearMemory();
    *lifetime_ = false;
    lifetime_ = std::make_shared<bool>(true);
    promised_ = 0;
    farDecodes_ = 0;
}

}  // namespace platform::media
