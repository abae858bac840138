/*
 * Translates pictures pixel by pixel between cairo's surfaces and the raster images used
 * elsewhere. One direction divides colour by alpha and the other multiplies it in, both rounding
 * to the nearest value. Faint pixels lose colour detail on the way into cairo, so a round trip
 * need not be exact.
 */
#include "platform/gfx/CairoPixels.h"

#include <cstring>

namespace pw {

// The surface must be an image surface with 32-bit pixels; it stays the caller's.
RasterImage CairoPixels::ToRaster(cairo_surface_t* surface) {
    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    RasterImage image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // In RGB24 the top byte is undefined, so alpha is taken as 255 instead.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < image.height; ++y) {
        // Rows are a stride apart, which may be more than width x 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* dst = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = opaque ? 255u : p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Zero alpha would divide by zero, and full alpha changes nothing. Otherwise half of
            // alpha is added to round: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            dst[x * 4 + 0] = static_cast<std::uint8_t>(r);
            dst[x * 4 + 1] = static_cast<std::uint8_t>(g);
            dst[x * 4 + 2] = static_cast<std::uint8_t>(b);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

cairo_surface_t* CairoPixels::FromRaster(const RasterImage& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* src = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            const unsigned a = src[x * 4 + 3];
            // The 127 rounds to nearest: red 128 at alpha 128 gives 16511 / 255 = 64.
            const unsigned r = (src[x * 4 + 0] * a + 127) / 255;
            const unsigned g = (src[x * 4 + 1] * a + 127) / 255;
            const unsigned b = (src[x * 4 + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace pw
