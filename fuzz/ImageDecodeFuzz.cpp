// Network pictures: any bytes into the PNG/JPEG decoder, with the app's pixel limit and a small one.
#include "platform/media/ImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::media::ImageDecoder::decode(data, size);
    (void)platform::media::ImageDecoder::decode(data, size, 64 * 64);
    return 0;
}
