/*
 * Routes each web view picture request into an image loader as a load without a view. Each request
 * gets back a function that cancels that load.
 */
#include "platform/media/WebViewImageFetcher.h"

#include "platform/media/ImageLoader.h"
#include "platform/web/WebView.h"

namespace platform::media {

void WebViewImageFetcher::install(ImageLoader& loader) {
    ui::WebView::setImageFetcher([&loader](const std::string& url, ui::WebView::ImageCompletion completion) {
        auto handle = loader.load(url, [completion](const std::shared_ptr<ui::Image>& image) { completion(image); });
        // The copied handle lives in the returned function. The load stops only when the web view
        // calls it; dropping the function lets the load run on.
        return std::function<void()>([handle]() mutable { handle.cancel(); });
    });
}

void WebViewImageFetcher::install() { install(ImageLoader::shared()); }

void WebViewImageFetcher::uninstall() { ui::WebView::setImageFetcher(nullptr); }

}  // namespace platform::media
