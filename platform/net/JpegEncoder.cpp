#include "platform/net/JpegEncoder.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::net {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Value::Data*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Value::Data JpegEncoder::encode(int width, int height, const std::vector<std::uint8_t>& rgba, double quality) {
    Value::Data out;
    if (width <= 0 || height <= 0) return out;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return out;
    const int q = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
    if (!stbi_write_jpg_to_func(&appendBytes, &out, width, height, 4, rgba.data(), q)) out.clear();
    return out;
}

}  // namespace platform::net
