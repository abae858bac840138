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

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h) + " pixels"; }

// Copies w x h pixels from (fromX, fromY) of one image to (toX, toY) of another.
void CopyPixels(const RasterImage& from, int fromX, int fromY, RasterImage& to, int toX, int toY, int w, int h) {
    for (int row = 0; row < h; ++row) {
        const std::size_t source = (static_cast<std::size_t>(fromY + row) * from.width + fromX) * 4;
        const std::size_t target = (static_cast<std::size_t>(toY + row) * to.width + toX) * 4;
        std::memcpy(to.rgba.data() + target, from.rgba.data() + source, static_cast<std::size_t>(w) * 4);
    }
}

} // namespace

std::string ArtAtlas::PageFile(const std::string& folder, int page) {
    return folder + "/atlas-" + std::to_string(page) + ".png";
}

bool ArtAtlas::Write(const std::string& folder, const std::map<std::string, RasterImage>& pictures, int pageSide,
                     std::string* error) {
    std::vector<std::pair<const std::string*, const RasterImage*>> byId;
    std::vector<stbrp_rect> waiting;
    for (const auto& [path, image] : pictures) {
        const int w = image.width + 2 * kGutter;
        const int h = image.height + 2 * kGutter;
        if (image.IsEmpty() || w > pageSide || h > pageSide) {
            return Fail(error, "picture " + path + " of " + Size(image.width, image.height) +
                                   " does not fit an art page of " + Size(pageSide, pageSide));
        }
        stbrp_rect rect{};
        rect.id = static_cast<int>(byId.size());
        rect.w = w;
        rect.h = h;
        waiting.push_back(rect);
        byId.emplace_back(&path, &image);
    }
    nlohmann::json places = nlohmann::json::object();
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageSide));
    int page = 0;
    // Each page takes what the packer fits on it; every picture fits an empty page, so each round
    // places at least one.
    for (; !waiting.empty(); ++page) {
        stbrp_context context;
        stbrp_init_target(&context, pageSide, pageSide, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_pack_rects(&context, waiting.data(), static_cast<int>(waiting.size()));
        RasterImage sheet;
        for (const stbrp_rect& rect : waiting) {
            if (!rect.was_packed) continue;
            sheet.width = std::max(sheet.width, rect.x + rect.w);
            sheet.height = std::max(sheet.height, rect.y + rect.h);
        }
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
        std::vector<stbrp_rect> left;
        for (const stbrp_rect& rect : waiting) {
            if (!rect.was_packed) {
                left.push_back(rect);
                continue;
            }
            const auto& [path, image] = byId[static_cast<std::size_t>(rect.id)];
            const int x = rect.x + kGutter;
            const int y = rect.y + kGutter;
            CopyPixels(*image, 0, 0, sheet, x, y, image->width, image->height);
            places[*path] = {{"page", page}, {"x", x}, {"y", y}, {"w", image->width}, {"h", image->height}};
        }
        if (!PngFile::Write(PageFile(folder, page), sheet, error)) return false;
        waiting = std::move(left);
    }
    const std::string index = folder + "/" + kIndexName;
    std::ofstream out(index, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"pages", page}, {"pictures", places}}.dump(1) << "\n";
    if (!out.flush()) return Fail(error, "cannot write " + index);
    return true;
}

bool ArtAtlas::Open(const std::string& folder, std::string* error) {
    const std::string index = folder + "/" + kIndexName;
    std::ifstream in(index, std::ios::binary);
    if (!in) return Fail(error, index + ": cannot be opened");
    std::map<std::string, Place> places;
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        const int pages = doc.at("pages").get<int>();
        for (const auto& item : doc.at("pictures").items()) {
            const nlohmann::json& at = item.value();
            const Place place{at.at("page").get<int>(), at.at("x").get<int>(), at.at("y").get<int>(),
                              at.at("w").get<int>(), at.at("h").get<int>()};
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
    RasterImage& page = pages_[place->page];
    if (std::string why; page.IsEmpty() && !PngFile::Read(file, page, &why)) {
        pages_.erase(place->page);
        return Fail(error, "picture " + path + ": " + why);
    }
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
