/*
 * Converts between RasterImage and PNG files: CairoPixels turns pixels into a cairo surface or
 * back, and cairo does the encoding, decoding and file access. Both directions report failure by
 * returning false and filling the optional error string.
 */
#include "platform/gfx/PngFile.h"

#include "platform/gfx/CairoPixels.h"

namespace pw {

bool PngFile::Write(const std::string& path, const RasterImage& image, std::string* error) {
    if (image.IsEmpty()) {
        if (error) *error = "no picture to write to " + path;
        return false;
    }
    cairo_surface_t* surface = CairoPixels::FromRaster(image);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write PNG " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, RasterImage& out, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const cairo_status_t status = cairo_surface_status(surface);
    // On failure cairo hands back a surface in an error state, not null, so the status is the test
    // and the surface still has to be destroyed.
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot read PNG " + path + ": " + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return false;
    }
    out = CairoPixels::ToRaster(surface);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace pw
