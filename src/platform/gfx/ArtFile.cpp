/*
 * Saves one picture as a small header followed by its raw pixels, and loads it back. Both
 * directions go through the same word helpers, so the header reads alike on any machine. Read
 * checks the header before it reserves memory, and hands over the picture only when all of it has
 * arrived.
 */
#include "platform/gfx/ArtFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

namespace pw {
namespace {

constexpr std::array<char, 8> kMagic{'P', 'W', 'A', 'R', 'T', '1', '\n', '\0'};

void PutWord(std::ofstream& out, std::uint32_t value) {
    // Shifting puts the low byte first whatever the machine's own order: 256 becomes 0, 1, 0, 0.
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

bool GetWord(std::ifstream& in, std::uint32_t& value) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    // The top byte is widened to unsigned first, since 128 or more shifted by 24 does not fit a
    // signed int.
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

} // namespace

bool ArtFile::Write(const std::string& path, const RasterImage& image, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(kMagic.data(), kMagic.size());
    PutWord(out, static_cast<std::uint32_t>(image.width));
    PutWord(out, static_cast<std::uint32_t>(image.height));
    out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
    // Stream errors stick, so this catches a failed open as well as a failed write.
    if (!out.flush()) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ArtFile::Read(const std::string& path, RasterImage& out, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::array<char, 8> magic{};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!in.read(magic.data(), magic.size()) || magic != kMagic) return fail("is not a rasterised art file");
    if (!GetWord(in, width) || !GetWord(in, height)) return fail("ends inside its header");
    // Checked before the resize, so a damaged header can ask for at most 4096 x 4096 x 4 bytes, 64
    // MiB.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return fail("has a size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    }
    RasterImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (!in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()))) {
        return fail("ends inside its pixels");
    }
    // Every failure returns earlier and leaves out untouched.
    out = std::move(image);
    return true;
}

} // namespace pw
