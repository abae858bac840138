#include "platform/gfx/SvgRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/gfx/ArtAtlas.h"
#include "platform/runtime/Resources.h"

namespace pw {
namespace {

// The atlas's pictures are keyed by their path under the content folder.
std::string ContentPath(const std::string& path) {
    const std::string root = Resources::ContentRoot() + "/";
    const std::string relative = path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    return std::filesystem::path(relative).lexically_normal().generic_string();
}

// The art as the build rasterised it; the index is read once.
ArtAtlas* Atlas(std::string* error) {
    static ArtAtlas atlas;
    if (!atlas.IsOpen() && !atlas.Open(PUFFWORKS_ART_DIR, error)) return nullptr;
    return &atlas;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Wrap(RasterImage& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32, image.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32));
}

} // namespace

// The browser has no SVG renderer: the build rasterised every picture with the desktop's renderer,
// large enough for the canvas, and it is scaled down here into the asked size keeping its aspect.
bool SvgRasterizer::Rasterize(const std::string& path, int width, int height, RasterImage& out, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "sprite size must be positive for " + path;
        return false;
    }
    ArtAtlas* atlas = Atlas(error);
    RasterImage source;
    if (!atlas || !atlas->Picture(ContentPath(path), source, error)) return false;
    const double scale = std::min(static_cast<double>(width) / source.width, static_cast<double>(height) / source.height);
    const int w = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, height);
    RasterImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const Surface from = Wrap(source);
    const Surface to = Wrap(image);
    SDL_Rect target{(width - w) / 2, (height - h) / 2, w, h};
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), &target) != 0) {
        if (error) *error = "cannot scale the art of " + path + ": " + SDL_GetError();
        return false;
    }
    out = std::move(image);
    return true;
}

} // namespace pw
