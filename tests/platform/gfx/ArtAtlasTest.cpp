#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/ArtAtlas.h"
#include "platform/gfx/CairoPixels.h"
#include "platform/gfx/PngFile.h"
#include "support/TempDir.h"

namespace {

using pw::ArtAtlas;
using pw::RasterImage;

constexpr int kSide = 64;

// Pixels as the SVG rasteriser gives them: straight colour taken from cairo's premultiplied pixels, so
// that a PNG page (premultiplied on the way through cairo) gives them back unchanged.
RasterImage Picture(int w, int h, int seed) {
    RasterImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 37 + seed * 101 + i / 7);
    cairo_surface_t* surface = pw::CairoPixels::FromRaster(image);
    image = pw::CairoPixels::ToRaster(surface);
    cairo_surface_destroy(surface);
    return image;
}

// Odd sizes, one wider and taller than half a page, more small ones than the rest of it holds, and a
// tiny one last in path order that would fit in a gap of the first page.
std::map<std::string, RasterImage> Pictures() {
    std::map<std::string, RasterImage> pictures{{"Art/big.svg", Picture(37, 33, 1)},
                                                {"Art/one.svg", Picture(1, 1, 2)},
                                                {"Art/odd/wide.svg", Picture(13, 5, 3)},
                                                {"Art/odd/tall.svg", Picture(3, 17, 4)},
                                                {"Art/zz.svg", Picture(2, 2, 5)}};
    for (int i = 0; i < 20; ++i) pictures.emplace("Art/small/" + std::to_string(i) + ".svg", Picture(9, 11, 10 + i));
    return pictures;
}

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Written {
    TempDir dir;
    std::map<std::string, RasterImage> pictures = Pictures();
    ArtAtlas atlas;

    Written() {
        std::string error;
        EXPECT_TRUE(ArtAtlas::Write(dir.Path(), pictures, kSide, &error)) << error;
        EXPECT_TRUE(atlas.Open(dir.Path(), &error)) << error;
    }
};

TEST(ArtAtlasTest, PicturesComeBackExactlyFromTwoPagesKeepingTheirGutters) {
    Written written;
    std::vector<std::pair<std::string, ArtAtlas::Place>> places;
    for (const auto& [path, image] : written.pictures) {
        const ArtAtlas::Place* place = written.atlas.Find(path);
        ASSERT_NE(place, nullptr) << path;
        places.emplace_back(path, *place);
        RasterImage back;
        std::string error;
        ASSERT_TRUE(written.atlas.Picture(path, back, &error)) << error;
        EXPECT_EQ(back.width, image.width) << path;
        EXPECT_EQ(back.height, image.height) << path;
        EXPECT_TRUE(back.rgba == image.rgba) << path;
    }
    // Pages hold runs in path order, so one folder's pictures share few pages.
    for (std::size_t i = 1; i < places.size(); ++i) {
        EXPECT_LE(places[i - 1].second.page, places[i].second.page) << places[i - 1].first << " and " << places[i].first;
    }
    std::vector<RasterImage> pages(2);
    for (int page = 0; page < 2; ++page) {
        std::string error;
        ASSERT_TRUE(pw::PngFile::Read(ArtAtlas::PageFile(written.dir.Path(), page), pages[page], &error)) << error;
        EXPECT_LE(pages[page].width, kSide);
        EXPECT_LE(pages[page].height, kSide);
    }
    EXPECT_FALSE(std::filesystem::exists(ArtAtlas::PageFile(written.dir.Path(), 2)));
    // A clear pixel at least around every picture, the least that keeps linear scaling from taking a
    // neighbour's colour, and every page pixel outside the pictures is clear.
    const int g = 1;
    for (const auto& [path, a] : places) {
        ASSERT_TRUE(a.page == 0 || a.page == 1) << path;
        EXPECT_TRUE(a.x >= g && a.y >= g && a.x + a.w + g <= pages[a.page].width &&
                    a.y + a.h + g <= pages[a.page].height)
            << path;
        for (const auto& [other, b] : places) {
            if (other == path || b.page != a.page) continue;
            EXPECT_TRUE(a.x + a.w + g <= b.x - g || b.x + b.w + g <= a.x - g || a.y + a.h + g <= b.y - g ||
                        b.y + b.h + g <= a.y - g)
                << path << " and " << other;
        }
    }
    for (int page = 0; page < 2; ++page) {
        const RasterImage& sheet = pages[page];
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = 0; x < sheet.width; ++x) {
                bool inside = false;
                for (const auto& [path, p] : places) {
                    inside = inside || (p.page == page && x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h);
                }
                if (inside) continue;
                ASSERT_EQ(sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4 + 3], 0) << x << "," << y;
            }
        }
    }
    // The same pictures give the same files, so builds are reproducible.
    TempDir again;
    std::string error;
    ASSERT_TRUE(ArtAtlas::Write(again.Path(), written.pictures, kSide, &error)) << error;
    for (const std::string& name : {std::string(ArtAtlas::kIndexName), std::string("atlas-0.png"), std::string("atlas-1.png")}) {
        EXPECT_EQ(Bytes(again.File(name)), Bytes(written.dir.File(name))) << name;
    }
}

TEST(ArtAtlasTest, ErrorsNameTheFileOrPictureAtFault) {
    struct Case {
        const char* name;
        const char* index;  // replaces the index when set
        const char* page0;  // replaces page 0 when set
        const char* picture;
        const char* expected;  // besides the file named by the case
    };
    const Case cases[] = {
        {"unknown picture", nullptr, nullptr, "Art/missing.svg", "Art/missing.svg"},
        {"index not JSON", "{\"pages\": 2, \"pictures\": {", nullptr, nullptr, "atlas.json"},
        {"index without pages", "{\"pictures\": {}}", nullptr, nullptr, "atlas.json"},
        {"picture on no page", "{\"pages\": 1, \"pictures\": {\"Art/a.svg\": {\"page\": 1, \"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}}}",
         nullptr, nullptr, "Art/a.svg"},
        {"picture off its page", "{\"pages\": 1, \"pictures\": {\"Art/a.svg\": {\"page\": 0, \"x\": 60, \"y\": 0, \"w\": 9, \"h\": 1}}}",
         nullptr, "Art/a.svg", "atlas-0.png"},
        {"damaged page", nullptr, "\x89PNG\r\n\x1a\n damaged", "Art/big.svg", "atlas-0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Written written;
        if (c.index) std::ofstream(written.dir.File(ArtAtlas::kIndexName), std::ios::trunc) << c.index;
        if (c.page0) std::ofstream(written.dir.File("atlas-0.png"), std::ios::binary | std::ios::trunc) << c.page0;
        std::string error;
        ArtAtlas atlas;
        if (!c.picture) {
            EXPECT_FALSE(atlas.Open(written.dir.Path(), &error));
        } else {
            ASSERT_TRUE(atlas.Open(written.dir.Path(), &error)) << error;
            RasterImage out;
            EXPECT_FALSE(atlas.Picture(c.picture, out, &error));
            EXPECT_NE(error.find(c.picture), std::string::npos) << error;
        }
        EXPECT_NE(error.find(written.dir.Path()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ArtAtlas::Write(dir.Path(), {{"Art/huge.svg", Picture(kSide, 3, 1)}}, kSide, &error));
    EXPECT_NE(error.find("Art/huge.svg"), std::string::npos) << error;
}

} // namespace
