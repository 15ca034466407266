#pragma once
// Decodes pictures that come from outside (the network, the disk cache) with libpng and libjpeg-turbo. The size in
// the file's header is checked before any pixel is decoded: a picture of more than `maxPixels` pixels is refused,
// so a small hostile file cannot make the app allocate gigabytes. Anything that is not a whole, valid PNG or JPEG
// gives none.

#include "platform/ui/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::media {

class ImageDecoder {
public:
    // 8192 x 8192: larger than any picture a phone screen shows, small enough to decode safely.
    static constexpr std::size_t kDefaultMaxPixels = std::size_t{8192} * 8192;

    enum class Format { Unknown, Png, Jpeg };
    static Format sniff(const std::uint8_t* data, std::size_t size);

    // The picture as straight RGBA at scale 1; none for other data, broken files and oversized pictures.
    // With `targetPixels`, a JPEG of more pixels is decoded at 1/2, 1/4 or 1/8 of its size (the first that is
    // within the target), which the JPEG decoder does cheaply; proportions stay. PNGs decode at full size.
    static std::shared_ptr<ui::Image> decode(const std::uint8_t* data, std::size_t size,
                                             std::size_t maxPixels = kDefaultMaxPixels, std::size_t targetPixels = 0);
};

}  // namespace platform::media
