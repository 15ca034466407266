#pragma once
// Fills image views from picture URLs. A view shows its placeholder at once, then the picture when it arrives:
// from the memory cache at once, from the disk cache or the network later on the main run loop. Several views (and
// plain loads) waiting on one URL share one download. A view that is given another URL (or none) before the answer,
// or that is released, never receives the earlier answer, and a waiting load keeps no view alive. Downloaded bytes
// and disk-cache files are read and decoded on the decoder queue's workers (ImageDecoder: pixel-count limit), at
// no more pixels than the view shows at the screen's scale (a view not laid out yet, and a load without a view,
// at most as wide as the screen); the pictures the loader decoded that are alive at once stay within one budget of
// bytes. Pictures are kept in both caches; a failed download or an undecodable picture leaves the placeholder and
// is not cached. When the budget runs short, views far from the visible area of their window give their pictures
// back (they show their placeholder again; the bytes stay cached) so that a picture near it can be decoded; a view
// whose picture the budget cannot take yet keeps its placeholder and waits, and is filled once it comes near the
// visible area and there is room (or room can be made). Main thread only.

#include "platform/media/ImageCache.h"
#include "platform/media/ImageDecoder.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"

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
    // call for the same view replaces this one: this completion never runs. A picture the budget cannot take yet
    // completes when it is decoded (see above); a picture given back and decoded again does not complete again (it
    // keeps its size in points). The view should not take its size from its picture alone: a picture given back
    // shows the placeholder until it is near again.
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
    // The bytes of pixels of the decoded pictures that may be alive at once: held by views, pages or the memory
    // cache, or being decoded. When a picture does not fit, pictures only the memory cache holds go first; then
    // it is decoded smaller, to what is left, and once too little is left it is not decoded (the placeholder
    // stays). A picture needed near the visible area (or by a load without a view) first takes back the pictures
    // of views far from it (farthest first).
    static constexpr std::size_t kDefaultDecodedBudget = std::size_t{64} << 20;
    void setDecodedBudget(std::size_t bytes);
    std::size_t decodedBudget() const;
    // What counts against the budget now.
    std::size_t decodedBytes() const;
    // The pixels a picture shown in `view` needs (none: a load without a view).
    static ImageDecoder::Target decodeTarget(const ui::ImageView* view);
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
        ImageDecoder::Target target;
        std::weak_ptr<const ui::ImageView> view;  // none: a load without a view
        std::function<void()> refused;            // a view's load waits for room instead of completing with none
    };
    struct Download {
        std::uint64_t id = 0;  // a result for an earlier download of the URL finds another id
        std::shared_ptr<net::HttpClient> client;
        std::vector<Waiter> waiters;
        // Held while the download is wanted: a disk read not begun when it is dropped is skipped.
        std::shared_ptr<bool> wanted = std::make_shared<bool>(true);
    };
    // Shared with the decodes under way, which take their part of it on a worker once they know their size.
    class Budget;
    // What a view was given, kept while it waits for its picture or shows it (so that it can give it back).
    struct ViewLoad {
        enum class State { Loading, Shown, Waiting };
        std::weak_ptr<ui::ImageView> view;
        std::shared_ptr<bool> alive;
        std::string url;
        std::shared_ptr<ui::Image> placeholder;
        Completion completion;  // until the picture is first settled
        std::weak_ptr<const ui::Image> picture;  // while shown
        State state = State::Loading;
        bool cameNear = false;  // loading because it came near view: stopped when it is far again first
    };

    // The cached picture of `url` when it has the pixels `target` needs.
    std::shared_ptr<ui::Image> cachedImage(const std::string& url, const ImageDecoder::Target& target);
    void enqueue(const std::string& url, Waiter waiter);
    // Starts the network download of `url` for its waiting entry.
    void fetch(const std::string& url);
    void finish(const std::string& url, const std::shared_ptr<ui::Image>& image, bool refused = false);
    // Whether `view` is near the visible area of its window: within a screen's height of it.
    static bool isNearView(const ui::ImageView& view);
    // Starts (or joins) the load of the picture for the view of `load`.
    void loadFor(const ui::ImageView* key, ViewLoad& load, const std::shared_ptr<ui::ImageView>& view);
    void loaded(const ui::ImageView* key, const std::shared_ptr<bool>& alive, const std::shared_ptr<ui::Image>& image);
    void refused(const ui::ImageView* key, const std::shared_ptr<bool>& alive);
    // Views far from the visible area give their pictures back, farthest first, until `bytes` more fit the budget.
    void giveBackFarPictures(std::size_t bytes);
    struct FarPicture {
        double distance;
        ViewLoad* load;
        std::shared_ptr<ui::ImageView> view;
    };
    class Distances;
    // The views showing a picture of ours that are far from the visible area.
    std::vector<FarPicture> farPictures(Distances& distances);
    bool hasRoom() const;
    // Stops the load of a view that came near and is far again; it waits again.
    void stopLoading(ViewLoad& load);
    // Fills the waiting views that came near the visible area; follows the display while any view waits.
    void shownMayHaveChanged();
    void follow();
    void dropExpiredViews();
    // Decodes the downloaded bytes of `url`, or its disk-cache file when `bytes` is none, on the decoder queue.
    void decode(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    void decoded(const std::string& url, std::uint64_t id, const std::shared_ptr<ui::Image>& image,
                 const std::shared_ptr<const std::vector<std::uint8_t>>& bytes, bool overBudget);

    void forget(const ui::ImageView* view);
    // Cancels the download of `url` when nobody waits for it any more.
    void prune(const std::string& url);

    ImageCache cache_;
    std::map<std::string, Download> downloads_;
    // The load each view waits for, keyed by the view's address and checked against its weak reference (an
    // address reused by a new view finds an expired entry).
    std::map<const ui::ImageView*, ViewLoad> viewLoads_;
    std::size_t sweepAt_ = 64;  // released views' entries are dropped when the table grows past this
    bool following_ = false;
    std::size_t promised_ = 0;  // bytes expected by decodes needed now and not landed yet
    std::size_t farDecodes_ = 0;  // decodes only far views wait for, not landed yet
    std::size_t maxPixels_;
    std::shared_ptr<Budget> budget_;
    std::uint64_t nextDownloadId_ = 1;
    double timeout_ = 30;
    std::shared_ptr<bool> lifetime_ = std::make_shared<bool>(true);
};

}  // namespace platform::media
