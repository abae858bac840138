/*
 * Checks the game's pictures from two directions: starting from the .svg paths that JSON assets
 * name, and starting from the .svg files found under Art. Both end in the same test drawing, which
 * passes when at least one pixel has a nonzero alpha value. Paths are relative to the content
 * folder, which the fixture sets as the resource root before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gfx/RasterImage.h"
#include "platform/gfx/SvgRasterizer.h"
#include "platform/runtime/Resources.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = PUFFWORKS_SOURCE_DIR "/content";

bool EndsWith(const std::string& text, const std::string& end) {
    // The length test must come first: for a text shorter than the ending, the unsigned
    // subtraction would wrap to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every art path that any asset names, with the first asset that names it.
std::map<std::string, std::string> ReferencedArt() {
    std::map<std::string, std::string> art;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string asset = fs::relative(entry.path(), kContent).string();
        std::ifstream in(entry.path());
        // With exceptions turned off, a malformed file gives a discarded value. The expectation
        // then names the file and the scan goes on, since walking a discarded value finds neither
        // strings nor children.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << asset << " is no JSON";
        // A named std::function lets the lambda call itself through the captured reference, so
        // paths are found at any depth of objects and arrays.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
            // emplace leaves an existing entry alone. Directory order is unspecified, so which
            // asset is reported for a shared picture can differ between machines.
            if (value.is_string() && EndsWith(value.get<std::string>(), ".svg")) art.emplace(value.get<std::string>(), asset);
            if (value.is_structured()) for (const auto& child : value) walk(child);
        };
        walk(json);
    }
    return art;
}

// Drawn at icon size, the picture must leave some pixels painted.
::testing::AssertionResult Draws(const std::string& path) {
    pw::SvgRasterizer rasterizer;
    pw::RasterImage image;
    std::string error;
    if (!rasterizer.Rasterize(path, 64, 64, image, &error)) return ::testing::AssertionFailure() << error;
    // Visits bytes 3, 7, 11 and so on, the alpha of each four-byte pixel. Colour is ignored, so an
    // opaque black shape counts as painted.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " draws nothing";
}

} // namespace

class ArtPathsTest : public ::testing::Test {
protected:
    void SetUp() override { pw::Resources::SetContentRoot(kContent.string()); }
};

TEST_F(ArtPathsTest, EveryArtPathInTheContentExistsAndDraws) {
    const auto art = ReferencedArt();
    // Without a lower bound, a scan that found nothing would let the loop below pass without
    // checking a single picture.
    EXPECT_GT(art.size(), 100u) << "the catalogue, skills, maps and collectibles all name pictures";
    for (const auto& [path, asset] : art) {
        // Expectations, not assertions, so one run lists all the broken paths together.
        EXPECT_TRUE(fs::is_regular_file(kContent / path)) << asset << " names " << path << ", which does not exist";
        EXPECT_TRUE(Draws(path)) << "named by " << asset;
    }
}

TEST_F(ArtPathsTest, EveryPictureUnderArtDrawsOnASquare) {
    int count = 0;
    // Starting from the files also covers pictures that no asset names.
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "Art")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        ++count;
        EXPECT_TRUE(Draws(fs::relative(entry.path(), kContent).string()));
    }
    // Fails when the folder holds no pictures, a case the loop alone would accept.
    EXPECT_GT(count, 0);
}

TEST_F(ArtPathsTest, EveryItemKindHasATabIcon) {
    // These paths are put together from the kind key, so the asset scan, which looks for whole
    // paths, need not come across them.
    for (const char* kind : {"mod", "tank", "battery", "coil", "cotton", "liquid", "wire", "coilhead"})
        EXPECT_TRUE(Draws(std::string("Art/Kinds/") + kind + ".svg")) << kind;
}
