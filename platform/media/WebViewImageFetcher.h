#pragma once
// Web views load their pictures through the image loader: its memory and disk caches, its shared downloads and
// its decoder with the pixel limit. Installed once by whoever sets up the platform (the program, the test driver).

namespace platform::media {

class ImageLoader;

class WebViewImageFetcher {
public:
    // Every web view's network pictures go through `loader` (which must outlive them).
    static void install(ImageLoader& loader);
    static void install();  // the shared loader
    static void uninstall();
};

}  // namespace platform::media
