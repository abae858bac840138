/*
 * Decodes PNG files into RGBA pixels with stb_image and refuses writes; failures come back as
 * false, with a reason if the caller passed an error string.
 */
#include "platform/gfx/PngFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>
#include <memory>
#include <utility>

namespace pw {

// Pictures of the browser's screens are taken by the browser itself.
bool PngFile::Write(const std::string& path, const RasterImage&, std::string* error) {
    if (error) *error = "cannot write " + path + ": the browser build keeps no PNG files";
    return false;
}

bool PngFile::Read(const std::string& path, RasterImage& out, std::string* error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image convert grey or RGB files to RGBA; channels reports
    // the file's own count, so it must not size the buffer.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    if (!pixels) {
        if (error) *error = "cannot read PNG " + path + ": " + stbi_failure_reason();
        return false;
    }
    // Filled aside and moved at the end, so a failed load leaves out untouched.
    RasterImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    out = std::move(image);
    return true;
}

} // namespace pw
