#pragma once

#include <cairo.h>

#include "platform/gfx/RasterImage.h"

namespace pw {

// Conversions between cairo's premultiplied native-endian ARGB and straight RGBA.
class CairoPixels final {
public:
    static RasterImage ToRaster(cairo_surface_t* surface);
    // A new ARGB32 surface holding the image; the caller destroys it.
    static cairo_surface_t* FromRaster(const RasterImage& image);
};

} // namespace pw
