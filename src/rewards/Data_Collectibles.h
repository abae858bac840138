#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "rewards/Collectible.h"
#include "rewards/Recipe.h"

// Every collectible and recipe of the game, the player's own ones, and what the player still needs,
// which decides what an exploration may drop.
class Data_Collectibles final : public pw::DataAsset, public std::enable_shared_from_this<Data_Collectibles> {
public:
    // The warmed-up asset, for components that hold no reference; empty before the warm-up and once
    // the asset is gone.
    static std::weak_ptr<Data_Collectibles> instance;

    bool warmedup = false;
    std::map<std::string, std::shared_ptr<Collectible>, std::less<>> allCollectibles;
    std::map<std::string, std::shared_ptr<Recipe>, std::less<>> allRecipes;
    // In order of receipt; the same collectible may be held more than once.
    std::vector<std::shared_ptr<Collectible>> playerCollectibles;
    std::vector<std::shared_ptr<Recipe>> playerRecipes;
    // Needed by the player's unfinished recipes and not held, without repeats.
    std::vector<std::shared_ptr<Collectible>> playerSearchCollectibles;

    void OnAfterDeserialize() override;
    void OnEnable() override;

    void Warmup() override;
    void ResetData();
    void LoadResources_allCollectibles();
    void LoadResources_allRecipes();

    void AddCollectible(const std::shared_ptr<Collectible>& collectible);
    void DeleteCollectible(const std::shared_ptr<Collectible>& collectible);
    void AddRecipe(const std::shared_ptr<Recipe>& recipe);
    void DeleteRecipe(const std::shared_ptr<Recipe>& recipe);

    void RefreshAllRecipeStatus();
    void RefreshNeededCollectibleList();

    bool CheckIfPlayerHas_Collectible(const std::shared_ptr<Collectible>& collectible) const;
    bool CheckIfPlayerHas_Collectible(std::string_view key) const;
    bool CheckIfPlayerNeeds_Collectible(const std::shared_ptr<Collectible>& collectible) const;
};
