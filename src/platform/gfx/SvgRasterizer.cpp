/*
 * Renders an SVG document into a pixel image of the requested size. The path is resolved, librsvg
 * loads the file, cairo draws it into an image surface in memory, and that surface is converted
 * into the caller's image. Each failure returns false before `out` is written, with the reason in
 * `error` when the caller passed one.
 */
#include "platform/gfx/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

#include "platform/gfx/CairoPixels.h"
#include "platform/runtime/Resources.h"

namespace pw {
namespace {

// Empty and absolute paths pass through unchanged; "art/a.svg" becomes the content root, a slash
// and "art/a.svg".
std::string ResolvePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return Resources::ContentRoot() + "/" + path;
}

struct GObjectFree {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

} // namespace

bool SvgRasterizer::Rasterize(const std::string& path, int width, int height, RasterImage& out, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "sprite size must be positive for " + path;
        return false;
    }
    const std::string file = ResolvePath(path);
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(rsvg_handle_new_from_file(file.c_str(), &gerror));
    if (!handle) {
        if (error) *error = "cannot read SVG " + file + ": " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The viewport spans the whole surface, and librsvg scales the document to fit inside it.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!drawn) {
        if (error) *error = "cannot draw SVG " + file + ": " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return false;
    }
    // The surface has to outlive this conversion, so it is destroyed only afterwards.
    out = CairoPixels::ToRaster(surface);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace pw
