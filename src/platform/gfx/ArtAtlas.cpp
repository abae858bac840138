/*
 * Packs many pictures into a few PNG pages with a JSON index, and cuts single pictures back out of
 * them. Writing measures each picture with its border, splits the path order into runs that each
 * fill a page, and saves the index after the last page. Reading goes the other way: Open loads
 * only the index, and Picture looks up a place, decodes its page on first use and copies the
 * rectangle out. Open has to succeed before Picture can find anything.
 */
#include "platform/gfx/ArtAtlas.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/gfx/PngFile.h"

namespace pw {
namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h) + " pixels"; }

// Copies w x h pixels from (fromX, fromY) of one image to (toX, toY) of another.
void CopyPixels(const RasterImage& from, int fromX, int fromY, RasterImage& to, int toX, int toY, int w, int h) {
    for (int row = 0; row < h; ++row) {
        // Offsets are in bytes, four to a pixel. Nothing is clipped here, so the caller must make
        // sure that the rectangle lies inside both images.
        const std::size_t source = (static_cast<std::size_t>(fromY + row) * from.width + fromX) * 4;
        const std::size_t target = (static_cast<std::size_t>(toY + row) * to.width + toX) * 4;
        std::memcpy(to.rgba.data() + target, from.rgba.data() + source, static_cast<std::size_t>(w) * 4);
    }
}

// Whether all of the rectangles fit one page, placing them if so.
bool Pack(stbrp_rect* rects, std::size_t count, int side, std::vector<stbrp_node>& nodes) {
    // Every call starts from an empty page, so trials don't affect each other and the last call
    // decides the positions left in rects. The nodes are scratch space, one per pixel of page
    // width, which lets the packer work without rounding widths up.
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
    return stbrp_pack_rects(&context, rects, static_cast<int>(count)) == 1;
}

} // namespace

std::string ArtAtlas::PageFile(const std::string& folder, int page) {
    return folder + "/atlas-" + std::to_string(page) + ".png";
}

bool ArtAtlas::Write(const std::string& folder, const std::map<std::string, RasterImage>& pictures, int pageSide,
                     std::string* error) {
    std::vector<std::pair<const std::string*, const RasterImage*>> byId;
    std::vector<stbrp_rect> rects;
    for (const auto& [path, image] : pictures) {
        // The border counts on both sides: a picture 256 wide takes 258, and a page of 1024 holds
        // one of at most 1022.
        const int w = image.width + 2 * kGutter;
        const int h = image.height + 2 * kGutter;
        if (image.IsEmpty() || w > pageSide || h > pageSide) {
            return Fail(error, "picture " + path + " of " + Size(image.width, image.height) +
                                   " does not fit an art page of " + Size(pageSide, pageSide));
        }
        stbrp_rect rect{};
        // The id leads from a packed rectangle back to its picture in byId.
        rect.id = static_cast<int>(byId.size());
        rect.w = w;
        rect.h = h;
        rects.push_back(rect);
        // These point into the caller's map, which stays unchanged for the whole call.
        byId.emplace_back(&path, &image);
    }
    nlohmann::json places = nlohmann::json::object();
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageSide));
    int page = 0;
    // A page holds a run of pictures in path order: a folder's pictures, which a screen tends to draw
    // together, share few pages, and the browser decodes only the pages it draws from. Each run is the
    // longest the packer fits, found by halving; a picture alone always fits.
    for (std::size_t first = 0; first < rects.size(); ++page) {
        stbrp_rect* run = rects.data() + first;
        // The search keeps fits at a count known to fit and tooMany at one taken not to. With five
        // pictures left it starts at 1 and 6 and tries 3; if that fits it tries 4, and if that
        // fails it stops with 3.
        std::size_t fits = 1;
        std::size_t tooMany = rects.size() - first + 1;
        while (tooMany - fits > 1) {
            const std::size_t count = (fits + tooMany) / 2;
            (Pack(run, count, pageSide, nodes) ? fits : tooMany) = count;
        }
        // The last trial may have been a longer run that failed, so the chosen run is packed again
        // to get its real positions.
        Pack(run, fits, pageSide, nodes);
        RasterImage sheet;
        for (std::size_t i = 0; i < fits; ++i) {
            // The sheet ends at the furthest right and bottom edges, borders included.
            sheet.width = std::max(sheet.width, run[i].x + run[i].w);
            sheet.height = std::max(sheet.height, run[i].y + run[i].h);
        }
        // Zero bytes are transparent pixels, which is what the borders stay as.
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
        for (std::size_t i = 0; i < fits; ++i) {
            const auto& [path, image] = byId[static_cast<std::size_t>(run[i].id)];
            const int x = run[i].x + kGutter;
            const int y = run[i].y + kGutter;
            CopyPixels(*image, 0, 0, sheet, x, y, image->width, image->height);
            // The index records the picture itself, not its border: one packed at 0, 0 is listed
            // at 1, 1.
            places[*path] = {{"page", page}, {"x", x}, {"y", y}, {"w", image->width}, {"h", image->height}};
        }
        if (!PngFile::Write(PageFile(folder, page), sheet, error)) return false;
        first += fits;
    }
    const std::string index = folder + "/" + kIndexName;
    std::ofstream out(index, std::ios::binary | std::ios::trunc);
    // By now page has moved past the last page and equals their number.
    out << nlohmann::json{{"pages", page}, {"pictures", places}}.dump(1) << "\n";
    // A failed open or write leaves the stream in a failed state, so this one check covers both.
    if (!out.flush()) return Fail(error, "cannot write " + index);
    return true;
}

bool ArtAtlas::Open(const std::string& folder, std::string* error) {
    const std::string index = folder + "/" + kIndexName;
    std::ifstream in(index, std::ios::binary);
    if (!in) return Fail(error, index + ": cannot be opened");
    // Filled on the side, so that a refused index leaves an atlas opened earlier as it was.
    std::map<std::string, Place> places;
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        const int pages = doc.at("pages").get<int>();
        for (const auto& item : doc.at("pictures").items()) {
            const nlohmann::json& at = item.value();
            const Place place{at.at("page").get<int>(), at.at("x").get<int>(), at.at("y").get<int>(),
                              at.at("w").get<int>(), at.at("h").get<int>()};
            // Only the index is known at this point; whether the rectangle ends inside its page is
            // checked in Picture, once the page is decoded.
            if (place.page < 0 || place.page >= pages || place.x < 0 || place.y < 0 || place.w <= 0 || place.h <= 0) {
                return Fail(error, index + ": picture " + item.key() + " has no place on any of its " +
                                       std::to_string(pages) + " pages");
            }
            places.emplace(item.key(), place);
        }
    } catch (const nlohmann::json::exception& e) {
        return Fail(error, index + ": " + e.what());
    }
    folder_ = folder;
    places_ = std::move(places);
    // Pages are kept by number alone, so those of the previous folder would otherwise be served
    // for the new one.
    pages_.clear();
    return true;
}

const ArtAtlas::Place* ArtAtlas::Find(const std::string& path) const {
    const auto it = places_.find(path);
    return it == places_.end() ? nullptr : &it->second;
}

bool ArtAtlas::Picture(const std::string& path, RasterImage& out, std::string* error) {
    const Place* place = Find(path);
    if (!place) return Fail(error, "picture " + path + " is not in the art index " + IndexFile());
    const std::string file = PageFile(folder_, place->page);
    // The first request for a page creates an empty entry here, and emptiness is the sign that it
    // still has to be decoded.
    RasterImage& page = pages_[place->page];
    if (std::string why; page.IsEmpty() && !PngFile::Read(file, page, &why)) {
        // Without this a failed read would leave its entry behind; now the next request starts
        // afresh.
        pages_.erase(place->page);
        return Fail(error, "picture " + path + ": " + why);
    }
    // Subtracting keeps huge numbers from the index from overflowing, as x + w could. On a page
    // 1024 wide, a picture 256 wide may start at 768 at the latest.
    if (place->x > page.width - place->w || place->y > page.height - place->h) {
        return Fail(error, IndexFile() + ": picture " + path + " lies outside " + file + " of " +
                               Size(page.width, page.height));
    }
    RasterImage image;
    image.width = place->w;
    image.height = place->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    CopyPixels(page, place->x, place->y, image, 0, 0, image.width, image.height);
    out = std::move(image);
    return true;
}

} // namespace pw
