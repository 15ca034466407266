#pragma once
// Decodes pictures that come from outside (the network, the disk cache) with libpng and libjpeg-turbo. The size in
// the file's header is checked before anything is allocated: a picture of more than `maxPixels` pixels is refused,
// so a small hostile file cannot make the app allocate gigabytes. A picture larger than it is shown is decoded
// shrunk as it is read (JPEGs scaled by the decoder, then both formats averaged row by row), so its full-size
// pixels never exist. Anything that is not a whole, valid PNG or JPEG gives none. Safe on any thread.

#include "platform/ui/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::media {

// How many pixels a decoded picture needs. A picture larger than needed to cover `width` x `height` pixels (0 on an
// axis: that axis asks for nothing) is decoded at the smallest size that covers them, proportions kept; never at
// more than `maxPixels` pixels (0: no bound). The default decodes at full size.
struct DecodeTarget {
    int width = 0;
    int height = 0;
    std::size_t maxPixels = 0;
};

class ImageDecoder {
public:
    // 8192 x 8192: larger than any picture a phone screen shows, small enough to decode safely.
    static constexpr std::size_t kDefaultMaxPixels = std::size_t{8192} * 8192;
    // Interlaced PNGs are read whole before they are shrunk; larger ones are refused.
    static constexpr std::size_t kMaxInterlacedPixels = std::size_t{2048} * 2048;
    // Wider pictures are refused: a row is read at full width.
    static constexpr std::uint32_t kMaxWidth = 1u << 16;

    enum class Format { Unknown, Png, Jpeg };
    static Format sniff(const std::uint8_t* data, std::size_t size);

    using Target = DecodeTarget;
    // The pixel size a picture of `width` x `height` is decoded at for `target`.
    static ui::Size decodedSize(std::uint32_t width, std::uint32_t height, const Target& target);

    // Asked, once the header is read, for the pixels the picture is about to be decoded at; answers how many it
    // may have (fewer: decoded smaller; 0: not decoded).
    using Allowance = std::function<std::size_t(std::size_t pixels)>;

    // The picture as straight RGBA; its size in points is the file's size in pixels, whatever size it was decoded
    // at. None for other data, broken files and pictures over the limits or refused by `allowance`.
    static std::shared_ptr<ui::Image> decode(const std::uint8_t* data, std::size_t size,
                                             std::size_t maxPixels = kDefaultMaxPixels, const Target& target = {},
                                             const Allowance& allowance = {});
};

}  // namespace platform::media
