#pragma once

#include <string>

#include "platform/gfx/RasterImage.h"

namespace pw {

// Art rasterised ahead of time, for a build that cannot rasterise SVG itself: "PWART1\n\0", the width
// and height as little-endian 32-bit numbers, then straight RGBA rows. Kept plain, because the web
// host compresses what it sends.
class ArtFile final {
public:
    static constexpr const char* kSuffix = ".art";
    static constexpr int kMaxSide = 4096;

    static bool Write(const std::string& path, const RasterImage& image, std::string* error);
    // Refuses a file whose header is wrong, whose size is out of range or whose pixels are cut short.
    static bool Read(const std::string& path, RasterImage& out, std::string* error);
};

} // namespace pw
