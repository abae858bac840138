#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Item.h"
#include "modes/Data_Map.h"
#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"
#include "rewards/Collectible.h"
#include "rewards/Recipe.h"

// The bonus part of a reward bundle, granted when the player watches an advertisement for it.
class RewardBundle_Class final {
public:
    // Decides the reward window's title.
    enum class Type : std::int32_t { levelUp = 0, claimCollection = 1, other = 2 };
    static constexpr std::array<std::string_view, 3> TypeNames = {"levelUp", "claimCollection", "other"};

    Type type = Type::levelUp;
    int xp = 0;
    int cash = 0;
    int skillPoint = 0;
    // Catalogue items; the player receives copies.
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Collectible>> collectibles;
    std::vector<std::shared_ptr<Recipe>> recipes;
    std::vector<std::shared_ptr<Data_Map>> maps;
    std::string title;

    // Something to grant: an amount above 0 or an entry in one of the lists.
    bool Exists() const;

    void Read(const pw::ContentReader& reader);
};

// Reads a list of asset paths into loaded assets; an empty path is an unset entry, and a path that
// does not load names the list's key.
template <class T>
void ReadRewardAssets(const pw::ContentReader& reader, std::string_view key, std::vector<std::shared_ptr<T>>& out) {
    if (!reader.Has(key)) return;
    std::vector<std::string> paths;
    reader.Read(key, paths);
    out.clear();
    for (const std::string& path : paths) {
        if (path.empty()) {
            out.push_back(nullptr);
            continue;
        }
        try {
            out.push_back(pw::Resources::Load<T>(path));
        } catch (const pw::ContentError& e) {
            reader.Fail(key, e.what());
        }
    }
}

// The fields a bundle and its bonus part share, read the same way for both.
template <class Parts>
void ReadRewardParts(const pw::ContentReader& reader, Parts& parts) {
    reader.ReadEnum("type", parts.type, RewardBundle_Class::TypeNames);
    reader.Read("xp", parts.xp);
    reader.Read("cash", parts.cash);
    reader.Read("skillPoint", parts.skillPoint);
    ReadRewardAssets(reader, "items", parts.items);
    ReadRewardAssets(reader, "collectibles", parts.collectibles);
    ReadRewardAssets(reader, "recipes", parts.recipes);
    ReadRewardAssets(reader, "maps", parts.maps);
    reader.Read("title", parts.title);
}
