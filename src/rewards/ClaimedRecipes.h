#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

// The keys of the recipes whose rewards the player has taken. The save keeps only which recipes the
// player holds (its records are read by other programs and stay exactly as they are), so a claim is
// kept here instead: claimed_recipes.json of the data folder, written atomically with every claim, and
// apart from the preference store, whose reset deletes every entry.
class ClaimedRecipes final {
public:
    static constexpr const char* kFileName = "claimed_recipes.json";
    // Far beyond the recipes a game holds; a larger file is damaged or hostile and is not read.
    static constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

    using Keys = std::set<std::string, std::less<>>;

    static std::string FilePath();
    // The keys in the file; none when there is no file. A file that cannot be read is set aside under
    // a name that says so and reported, so that the next claim never writes over it.
    static Keys Load();
    // Adds `key` to the file. False, with the reason, when the file could not be written: the claim
    // is then not recorded and must not be paid.
    static bool Add(const std::string& key, std::string* error);
};
