#pragma once
// Fills image views from picture URLs. A view shows its placeholder at once, then the picture when it arrives:
// from the memory cache at once, from the disk cache or the network later on the main run loop. Several views (and
// plain loads) waiting on one URL share one download. A view that is given another URL (or none) before the answer,
// or that is released, never receives the earlier answer, and a waiting load keeps no view alive. Downloaded bytes
// are decoded by ImageDecoder (pixel-count limit) and kept in both caches; a failed download or an undecodable
// picture leaves the placeholder and is not cached. Main thread only.

#include "platform/media/ImageCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {
class HttpClient;
}

namespace platform::media {

class ImageLoader {
public:
    // The image, or none when it could not be loaded.
    using Completion = std::function<void(const std::shared_ptr<ui::Image>&)>;

    ImageLoader();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // The loader the app's views share.
    static ImageLoader& shared();

    // Shows `placeholder` in `view`, then the picture at `url`; `completion` (optional) runs once the view's
    // picture is settled, with the picture or none: before this call returns for a picture in the memory cache,
    // else later on the main run loop. An empty URL only shows the placeholder and completes with none. A later
    // call for the same view replaces this one: this completion never runs.
    void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                  std::shared_ptr<ui::Image> placeholder, Completion completion = {});
    // Forgets what `view` is waiting for; its completion never runs.
    void cancel(const ui::ImageView& view);

    // A load without a view. The returned handle cancels it (its completion then never runs); dropping the handle
    // does not cancel.
    class Handle {
    public:
        Handle() = default;
        void cancel();

    private:
        friend class ImageLoader;
        std::weak_ptr<bool> alive_;
    };
    Handle load(const std::string& url, Completion completion);

    ImageCache& cache() { return cache_; }
    // Largest picture decoded, in pixels.
    void setMaxPixels(std::size_t pixels) { maxPixels_ = pixels; }
    std::size_t maxPixels() const { return maxPixels_; }
    // JPEGs of more pixels than this decode at a half, quarter or eighth of their size (a full phone screen at
    // scale 2 has about 0.75 million); 0 decodes every picture at full size.
    static constexpr std::size_t kDefaultDecodeTargetPixels = std::size_t{1} << 20;
    void setDecodeTargetPixels(std::size_t pixels) { decodeTargetPixels_ = pixels; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    // Largest picture file downloaded, in bytes; a longer one is not read to its end and shows no picture.
    static constexpr std::size_t kMaximumPictureBytes = std::size_t{16} << 20;

    // Downloads under way (one per URL).
    std::size_t activeDownloads() const { return downloads_.size(); }
    // Drops every waiting load, cancels every download and empties the memory cache (between test launches).
    void reset();

private:
    struct Waiter {
        std::shared_ptr<bool> alive;  // the load is still wanted while this is true
        Completion completion;
    };
    struct Download {
        std::shared_ptr<net::HttpClient> client;
        std::vector<Waiter> waiters;
        bool fromDisk = false;
    };
    struct ViewLoad {
        std::weak_ptr<ui::ImageView> view;
        std::shared_ptr<bool> alive;
        std::string url;
    };

    void enqueue(const std::string& url, Waiter waiter);
    // Starts the network download of `url` for its waiting entry.
    void fetch(const std::string& url);
    void finish(const std::string& url, const std::shared_ptr<ui::Image>& image);
    void downloaded(const std::string& url, const std::vector<std::uint8_t>& bytes);
    std::shared_ptr<ui::Image> decode(const std::vector<std::uint8_t>& bytes) const;
    void forget(const ui::ImageView* view);
    // Cancels the download of `url` when nobody waits for it any more.
    void prune(const std::string& url);

    ImageCache cache_;
    std::map<std::string, Download> downloads_;
    // The load each view waits for, keyed by the view's address and checked against its weak reference (an
    // address reused by a new view finds an expired entry).
    std::map<const ui::ImageView*, ViewLoad> viewLoads_;
    std::size_t maxPixels_;
    std::size_t decodeTargetPixels_ = kDefaultDecodeTargetPixels;
    double timeout_ = 30;
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};

}  // namespace platform::media
