#include "platform/gfx/SvgRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/gfx/ArtFile.h"
#include "platform/runtime/Resources.h"

namespace pw {
namespace {

std::string ResolvePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return Resources::ContentRoot() + "/" + path;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Wrap(RasterImage& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32, image.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32));
}

// The art as the build rasterised it, read once per file.
const RasterImage* Prerendered(const std::string& file, std::string* error) {
    static std::map<std::string, RasterImage> loaded;
    if (const auto it = loaded.find(file); it != loaded.end()) return &it->second;
    RasterImage image;
    if (!ArtFile::Read(file + ArtFile::kSuffix, image, error)) return nullptr;
    return &loaded.emplace(file, std::move(image)).first->second;
}

} // namespace

// The browser has no SVG renderer: the build rasterised every picture with the desktop's renderer,
// large enough for the canvas, and it is scaled down here into the asked size keeping its aspect.
bool SvgRasterizer::Rasterize(const std::string& path, int width, int height, RasterImage& out, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "sprite size must be positive for " + path;
        return false;
    }
    const RasterImage* art = Prerendered(ResolvePath(path), error);
    if (!art) return false;
    const double scale = std::min(static_cast<double>(width) / art->width, static_cast<double>(height) / art->height);
    const int w = std::clamp(static_cast<int>(std::lround(art->width * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(art->height * scale)), 1, height);
    RasterImage source = *art;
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
