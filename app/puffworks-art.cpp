// Rasterises every SVG picture under a content folder with the desktop's renderer and packs them into
// an art atlas in an output folder, for the browser build, which has no SVG renderer.
// Usage: puffworks-art CONTENT_DIR OUT_DIR
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/gfx/ArtAtlas.h"
#include "platform/gfx/SvgRasterizer.h"

namespace {

// The longest side of every picture: twice the size most art is drawn at on the 540 x 960 canvas,
// so the screen's scale up to a phone's pixels stays sharp.
constexpr double kLongestSide = 256.0;

// The picture's own proportions, from its width and height (or its view box).
bool NaturalSize(const std::string& file, double& width, double& height, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
        error = gerror ? gerror->message : "unknown error";
        if (gerror) g_error_free(gerror);
        return false;
    }
    const bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    g_object_unref(handle);
    if (!sized || width <= 0 || height <= 0) width = height = kLongestSide;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: puffworks-art CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path content = argv[1];
    const fs::path out = argv[2];
    pw::SvgRasterizer rasterizer;
    // Sorted by path whatever order the folder lists them in, so the same content packs into the same files.
    std::map<std::string, pw::RasterImage> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        const std::string file = fs::absolute(entry.path()).string();
        double w = 0;
        double h = 0;
        std::string error;
        if (!NaturalSize(file, w, h, error)) {
            std::cerr << "puffworks-art: cannot read " << file << ": " << error << "\n";
            return 1;
        }
        const double scale = kLongestSide / std::max(w, h);
        pw::RasterImage image;
        if (!rasterizer.Rasterize(file, std::max(1, static_cast<int>(std::lround(w * scale))),
                                  std::max(1, static_cast<int>(std::lround(h * scale))), image, &error)) {
            std::cerr << "puffworks-art: " << error << "\n";
            return 1;
        }
        pictures.emplace(fs::relative(entry.path(), content).generic_string(), std::move(image));
    }
    std::string error;
    fs::create_directories(out);
    if (!pw::ArtAtlas::Write(out.string(), pictures, pw::ArtAtlas::kPageSide, &error)) {
        std::cerr << "puffworks-art: " << error << "\n";
        return 1;
    }
    std::cout << "puffworks-art: " << pictures.size() << " pictures into " << out.string() << "\n";
    return 0;
}
