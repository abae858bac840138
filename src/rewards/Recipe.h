#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Item.h"
#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"
#include "rewards/Collectible.h"

// A collection: once the player holds every collectible it lists, its reward can be claimed.
class Recipe final : public pw::DataAsset {
public:
    // Display name, also the title of its reward window.
    std::string name;
    // Unique; the save stores recipes by key.
    std::string key;
    std::vector<std::shared_ptr<Collectible>> needToCollect;
    // Recomputed in every run: the save keeps only the keys of the player's recipes.
    bool completed = false;
    // Kept apart from the save, in ClaimedRecipes, and read back when the recipes load.
    bool claimed = false;
    int reward_xp = 0;
    int reward_cash = 0;
    // Catalogue item granted on claiming; the reward window gives the player a copy.
    std::shared_ptr<Item> reward_item;
    std::shared_ptr<Collectible> reward_collectible;
    std::shared_ptr<Recipe> reward_recipe;
    pw::SpriteRef reward_sprite;

    void Read(const pw::ContentReader& reader) override;
};
