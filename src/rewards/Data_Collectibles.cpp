/*
 * Holds the catalogue of collectibles and recipes next to the player's own lists and derives two
 * things from them: the collected and completed flags, and the list of pieces still searched for.
 * Warmup loads the catalogue and clears the player's lists, so the player's entries have to be
 * added after it. Adding an entry refreshes the flags first and the search list second, since the
 * second step reads the flags of the first. Catalogue maps are looked up by key, while the
 * player's lists are compared by object.
 */
#include "rewards/Data_Collectibles.h"

#include <algorithm>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "rewards/ClaimedRecipes.h"

PW_REGISTER_ASSET(Data_Collectibles);

std::weak_ptr<Data_Collectibles> Data_Collectibles::instance;

namespace {

// Compares pointers, not keys: two objects with the same key count as different entries here.
template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Removes the first occurrence; false when there was none.
template <class T>
bool RemoveFirst(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& entry) {
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

} // namespace

void Data_Collectibles::OnAfterDeserialize() {
    ResetData();
    pw::Debug::Log("Deserialize data_collectibles");
    // Lets the next Warmup load the catalogue again instead of returning at once.
    warmedup = false;
}

void Data_Collectibles::OnEnable() { SetDontUnload(true); }

void Data_Collectibles::Warmup() {
    if (warmedup) return;
    // Requires that the asset is owned by a shared_ptr; otherwise this stays empty.
    instance = weak_from_this();
    ResetData();
    LoadResources_allCollectibles();
    LoadResources_allRecipes();
    RefreshAllRecipeStatus();
    // Set last, so a warm-up that throws on a duplicate recipe key is not taken for finished and
    // can run again.
    warmedup = true;
    pw::Debug::Log("Warmed up Data_Collectibles");
}

// Clears only the player's side; the catalogue maps and the flags on the loaded assets stay as
// they are.
void Data_Collectibles::ResetData() {
    playerCollectibles.clear();
    playerRecipes.clear();
    playerSearchCollectibles.clear();
}

void Data_Collectibles::LoadResources_allCollectibles() {
    allCollectibles.clear();
    const auto loaded = pw::Resources::LoadAll<Collectible>("Collectibles");
    for (const auto& collectible : loaded) collectible->collected = false;
    for (const auto& collectible : loaded) {
        // emplace keeps the first entry of a key, so a duplicate is logged and left out of the
        // map, and loading goes on.
        if (!allCollectibles.emplace(collectible->key, collectible).second) {
            pw::Debug::LogError("allCollectibles already contains key: " + collectible->key + "; " + collectible->name);
        }
    }
}

void Data_Collectibles::LoadResources_allRecipes() {
    allRecipes.clear();
    const auto loaded = pw::Resources::LoadAll<Recipe>("Collectibles/Recipes");
    // The save forgets claims; the claims file remembers them, so a reward is taken once for good.
    const ClaimedRecipes::Keys claimed = ClaimedRecipes::Load();
    for (const auto& recipe : loaded) {
        recipe->completed = false;
        // Set on every loaded recipe before the map is built; a claimed key that matches no recipe
        // is simply ignored.
        recipe->claimed = claimed.contains(recipe->key);
    }
    for (const auto& recipe : loaded) {
        const auto [it, added] = allRecipes.emplace(recipe->key, recipe);
        // Stricter than for collectibles: claims are stored by key, so two recipes sharing one
        // would also share their claimed state. The message names both assets.
        if (!added) {
            throw pw::DataError("Collectibles/Recipes: recipe key '" + recipe->key + "' of " + recipe->AssetPath() +
                                " is already used by " + it->second->AssetPath());
        }
    }
}

void Data_Collectibles::AddCollectible(const std::shared_ptr<Collectible>& collectible) {
    if (collectible) playerCollectibles.push_back(collectible);
    // The flags come first, because a recipe completed by this piece must already be skipped when
    // the search list is rebuilt. A null argument adds nothing, but both refreshes still run.
    RefreshAllRecipeStatus();
    RefreshNeededCollectibleList();
}

void Data_Collectibles::DeleteCollectible(const std::shared_ptr<Collectible>& collectible) {
    // Takes away one occurrence only; a piece held twice is still held once afterwards.
    if (!RemoveFirst(playerCollectibles, collectible)) {
        pw::Debug::LogError("DeleteItem() playerCollectibles doesn't contain key or item: " +
                            (collectible ? collectible->key : std::string()));
    }
}

void Data_Collectibles::AddRecipe(const std::shared_ptr<Recipe>& recipe) {
    if (recipe) playerRecipes.push_back(recipe);
    RefreshAllRecipeStatus();
    RefreshNeededCollectibleList();
}

void Data_Collectibles::DeleteRecipe(const std::shared_ptr<Recipe>& recipe) {
    if (!RemoveFirst(playerRecipes, recipe)) {
        pw::Debug::LogError("DeleteRecipe() playerRecipes doesn't contain key or item: " +
                            (recipe ? recipe->key : std::string()));
    }
}

void Data_Collectibles::RefreshAllRecipeStatus() {
    // Flags are only ever raised here: a recipe once completed stays completed for the run.
    for (const auto& collectible : playerCollectibles) {
        if (collectible) collectible->collected = true;
    }
    for (const auto& recipe : playerRecipes) {
        if (!recipe) continue;
        // An empty requirement list counts as complete, as all_of is true for no elements; a null
        // requirement keeps the recipe incomplete.
        const bool allCollected = std::all_of(recipe->needToCollect.begin(), recipe->needToCollect.end(),
                                              [](const auto& c) { return c && c->collected; });
        if (allCollected) recipe->completed = true;
    }
}

// Rebuilds the list from scratch in recipe order. With A held, one recipe needing A and B and
// another needing B and C, the result is B, C: A is held and the second B is already listed.
void Data_Collectibles::RefreshNeededCollectibleList() {
    playerSearchCollectibles.clear();
    for (const auto& recipe : playerRecipes) {
        if (!recipe || recipe->completed) continue;
        for (const auto& needed : recipe->needToCollect) {
            if (!needed || CheckIfPlayerHas_Collectible(needed) || Contains(playerSearchCollectibles, needed)) continue;
            playerSearchCollectibles.push_back(needed);
        }
    }
}

bool Data_Collectibles::CheckIfPlayerHas_Collectible(const std::shared_ptr<Collectible>& collectible) const {
    return collectible && Contains(playerCollectibles, collectible);
}

// Matches by key, so unlike the pointer overload it also finds a different object with the same
// key.
bool Data_Collectibles::CheckIfPlayerHas_Collectible(std::string_view key) const {
    return std::any_of(playerCollectibles.begin(), playerCollectibles.end(),
                       [&](const auto& c) { return c && c->key == key; });
}

// Answers from the list of the last RefreshNeededCollectibleList and computes nothing itself.
bool Data_Collectibles::CheckIfPlayerNeeds_Collectible(const std::shared_ptr<Collectible>& collectible) const {
    return collectible && Contains(playerSearchCollectibles, collectible);
}
