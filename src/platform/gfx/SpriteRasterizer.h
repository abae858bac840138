#pragma once

#include <string>

#include "platform/gfx/RasterImage.h"

namespace pw {

// Turns a sprite's art into pixels at a given size. The desktop rasterises SVG files; a browser build
// would hand out pictures rasterised ahead of time.
class SpriteRasterizer {
public:
    virtual ~SpriteRasterizer() = default;

    // Art is fitted into width x height keeping its aspect, centred on a transparent background.
    virtual bool Rasterize(const std::string& path, int width, int height, RasterImage& out, std::string* error) = 0;
};

} // namespace pw
