// Network pictures: any bytes into the PNG/JPEG decoder, with the app's pixel limit and a small one, and shrunk as
// for a small view with a budget that runs short.
#include "platform/media/ImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::media::ImageDecoder;
    (void)ImageDecoder::decode(data, size);
    (void)ImageDecoder::decode(data, size, 64 * 64);
    (void)ImageDecoder::decode(data, size, ImageDecoder::kDefaultMaxPixels, {7, 5, 0},
                               [](std::size_t pixels) { return pixels / 3; });
    return 0;
}
