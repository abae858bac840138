#pragma once

#include <string>

#include "platform/gfx/RasterImage.h"

namespace pw {

// PNG files of screenshots (and reading them back, for checks).
class PngFile final {
public:
    static bool Write(const std::string& path, const RasterImage& image, std::string* error);
    static bool Read(const std::string& path, RasterImage& out, std::string* error);
};

} // namespace pw
