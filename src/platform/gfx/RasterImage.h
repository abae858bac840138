#pragma once

#include <cstdint>
#include <vector>

namespace pw {

// Straight (not premultiplied) RGBA pixels, row after row, four bytes a pixel.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

} // namespace pw
