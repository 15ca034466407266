#pragma once
// JPEG encoding of straight-alpha RGBA pixels (alpha is dropped) for picture uploads.

#include <cstdint>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::net {

class JpegEncoder {
public:
    // `quality` 0..1 (0.8 is the uploads' quality). Empty data when the size and the pixels do not agree.
    static Value::Data encode(int width, int height, const std::vector<std::uint8_t>& rgba, double quality);
};

}  // namespace platform::net
