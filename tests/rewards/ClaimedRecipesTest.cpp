/*
 * Checks the file that remembers claimed recipes, with a temporary data folder for each case. Load
 * turns the file into a set of keys, and Add stores one more key. A file that cannot be read
 * yields no keys, is set aside under another name and is reported, after which claims can be
 * recorded again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileArea.h"
#include "rewards/ClaimedRecipes.h"
#include "support/TempDir.h"

namespace {

// The files of the data folder other than the claims file itself.
std::vector<std::string> Others(const TempDir& dir) {
    std::vector<std::string> names;
    // The folder is listed in no fixed order, so callers should rely on the number of names and
    // not on their positions.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name != ClaimedRecipes::kFileName) names.push_back(name);
    }
    return names;
}

} // namespace

TEST(ClaimedRecipes, ReadsWhatItWroteAndSetsAsideAFileItCannotRead) {
    // An empty file field means that no file is written at all, which is a normal first start and
    // must not be reported as an error.
    struct Case {
        const char* what;
        std::optional<std::string> file;
        ClaimedRecipes::Keys keys;
        bool setAside;
    };
    const std::vector<Case> cases = {
        {"no file yet", std::nullopt, {}, false},
        {"two claims", R"({"claimed": ["meadow_walk", "night_out"]})", {"meadow_walk", "night_out"}, false},
        {"not JSON", "{\"claimed\": [", {}, true},
        {"a key that is no text", R"({"claimed": [7]})", {}, true},
        {"no list", R"({"other": []})", {}, true},
        {"far too large", std::string(ClaimedRecipes::kMaxFileBytes + 1, ' '), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Must come before FilePath is used, so that the claims file lands in this case's own
        // folder.
        pw::FileArea::SetPersistentDataPath(dir.Path());
        if (c.file) std::ofstream(ClaimedRecipes::FilePath()) << *c.file;
        pw::LogCapture log;
        EXPECT_EQ(ClaimedRecipes::Load(), c.keys);
        EXPECT_EQ(Others(dir).size(), c.setAside ? 1u : 0u) << "an unreadable file is kept aside, never written over";
        EXPECT_EQ(log.ContainsError(ClaimedRecipes::FilePath()), c.setAside) << "the error names the file";

        std::string error;
        // Adding has to work after a failed read too. For two earlier claims the result is three
        // keys; for a damaged file it is river_bank alone, and the count of files set aside stays
        // at one.
        ASSERT_TRUE(ClaimedRecipes::Add("river_bank", &error)) << error;
        ClaimedRecipes::Keys expected = c.keys;
        expected.insert("river_bank");
        EXPECT_EQ(ClaimedRecipes::Load(), expected);
        EXPECT_EQ(Others(dir).size(), c.setAside ? 1u : 0u);
    }
}

TEST(ClaimedRecipes, AClaimThatCannotBeWrittenSaysWhy) {
    TempDir dir;
    pw::FileArea::SetPersistentDataPath(dir.Path());
    // A folder standing where the file belongs makes the write fail without depending on file
    // permissions.
    std::filesystem::create_directory(ClaimedRecipes::FilePath());
    std::string error;
    EXPECT_FALSE(ClaimedRecipes::Add("meadow_walk", &error));
    EXPECT_FALSE(error.empty());
}
