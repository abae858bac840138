#include "platform/gfx/PngFile.h"

namespace pw {

// The page has no PNG codec; pictures of the browser's screens are taken by the browser itself.
bool PngFile::Write(const std::string& path, const RasterImage&, std::string* error) {
    if (error) *error = "cannot write " + path + ": the browser build keeps no PNG files";
    return false;
}

bool PngFile::Read(const std::string& path, RasterImage&, std::string* error) {
    if (error) *error = "cannot read " + path + ": the browser build keeps no PNG files";
    return false;
}

} // namespace pw
