#pragma once

#include "platform/gfx/SpriteRasterizer.h"

namespace pw {

// SVG art through librsvg and cairo. Relative paths are read under the content folder.
class SvgRasterizer final : public SpriteRasterizer {
public:
    bool Rasterize(const std::string& path, int width, int height, RasterImage& out, std::string* error) override;
};

} // namespace pw
