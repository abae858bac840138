#pragma once

#include <map>
#include <string>

#include "platform/gfx/RasterImage.h"

namespace pw {

// Art rasterised ahead of time, for a build that cannot rasterise SVG itself: the pictures packed into
// a few PNG pages "atlas-0.png", "atlas-1.png", ... and an index "atlas.json" that gives each picture's
// content-relative path its page and rectangle:
//   {"pages": 2, "pictures": {"Art/Icons/coin.svg": {"page": 0, "x": 1, "y": 1, "w": 256, "h": 240}, ...}}
// Every picture keeps a transparent border of kGutter pixels of its own, so a picture scaled straight
// from its page never takes colour from a neighbour. Pages are decoded when a picture on them is first
// asked for, and kept.
class ArtAtlas final {
public:
    struct Place {
        int page = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    static constexpr const char* kIndexName = "atlas.json";
    // Small enough that a screen decodes little more than the pictures it draws: with pages of 2048
    // pixels a duel in the browser held almost twice the memory.
    static constexpr int kPageSide = 1024;
    static constexpr int kGutter = 1;

    // Packs the pictures, keyed by content-relative path, in runs of path order into pages of at most
    // pageSide x pageSide pixels, each cut down to what it holds, and writes them with the index into
    // folder. The same pictures always give the same files.
    static bool Write(const std::string& folder, const std::map<std::string, RasterImage>& pictures, int pageSide,
                      std::string* error);
    static std::string PageFile(const std::string& folder, int page);

    // Reads the index; refuses one that is not JSON of the shape above.
    bool Open(const std::string& folder, std::string* error);
    bool IsOpen() const { return !folder_.empty(); }
    const Place* Find(const std::string& path) const;
    // The picture at its rasterised size, cut from its page; refuses a page that cannot be decoded or
    // that the picture's rectangle does not lie on.
    bool Picture(const std::string& path, RasterImage& out, std::string* error);

private:
    std::string IndexFile() const { return folder_ + "/" + kIndexName; }

    std::string folder_;
    std::map<std::string, Place> places_;
    std::map<int, RasterImage> pages_;
};

} // namespace pw
