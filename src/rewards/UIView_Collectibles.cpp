/*
 * Keeps one slot object per recipe held in data_collectibles and turns the claim of a completed
 * one into a paid reward. Display_playerRecipes hands each shown slot its recipe and this view;
 * ClaimRecipe takes the slot back, records the claim in ClaimedRecipes, then builds a RewardBundle
 * and gives it to the reward window. Slots are added as needed and hidden rather than destroyed,
 * so entry i of List_RecipeSlots stands for recipe i.
 */
#include "rewards/UIView_Collectibles.h"

#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/RectTransform.h"
#include "rewards/ClaimedRecipes.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/RewardBundle.h"
#include "rewards/Slot_Recipe.h"
#include "rewards/UIView_Reward.h"

void UIView_Collectibles::Display_playerRecipes() {
    if (!data_collectibles) return;
    const std::vector<std::shared_ptr<Recipe>>& recipes = data_collectibles->playerRecipes;
    pw::GameObject* source = Template_Slot.Get();
    pw::RectTransform* parent = Content_Recipes.Get();
    // Only the shortfall is created: with 3 slots and 5 recipes, Slot_Recipe_3 and Slot_Recipe_4
    // are added. An entry is appended whatever GetComponent finds, so the loop ends; the loop
    // below skips an empty one.
    while (List_RecipeSlots.size() < recipes.size()) {
        if (!source || !parent) {
            pw::Debug::LogError("UIView_Collectibles: Template_Slot or Content_Recipes is not set; recipes not shown");
            return;
        }
        pw::GameObject& copy = pw::GameObject::Instantiate(*source, &parent->transform());
        copy.name = "Slot_Recipe_" + std::to_string(List_RecipeSlots.size());
        copy.SetActive(true);
        List_RecipeSlots.emplace_back(copy.GetComponent<Slot_Recipe>());
    }
    for (std::size_t i = 0; i < List_RecipeSlots.size(); ++i) {
        Slot_Recipe* slot = List_RecipeSlots[i].Get();
        if (!slot) continue;
        // A slot beyond the player's recipes (one was taken away) keeps its content out of sight.
        slot->gameObject().SetActive(i < recipes.size());
        if (i < recipes.size()) slot->Set(recipes[i], *this);
    }
}

void UIView_Collectibles::ClaimRecipe(Slot_Recipe& slot) {
    // A pointer of its own keeps the recipe alive through the whole claim, whatever happens to the
    // slot meanwhile.
    const std::shared_ptr<Recipe> recipe = slot.recipe;
    if (!recipe || recipe->claimed || !recipe->completed) return;
    // Looked up before the claim is recorded: a claim on file with no window to pay it would be
    // lost for good.
    UIView_Reward* window = ui_reward.Get();
    if (!window) {
        pw::Debug::LogError("UIView_Collectibles: no reward window set; " + recipe->name + " not claimed");
        return;
    }
    std::string error;
    if (!ClaimedRecipes::Add(recipe->key, &error)) {
        pw::Debug::LogError("Claim of " + recipe->key + " not recorded in " + ClaimedRecipes::FilePath() + ": " + error);
        pw::NativeDialogs::ShowAlert("Claim failed", "The claim could not be saved, so nothing was paid. Try again later.",
                                     {"OK"}, nullptr);
        return;
    }
    // Set only once the record has succeeded, so a failed save leaves the recipe claimable for
    // another try.
    recipe->claimed = true;
    pw::Debug::Log("Claimed: " + recipe->name);

    auto bundle = std::make_shared<RewardBundle>();
    bundle->cash = recipe->reward_cash;
    bundle->xp = recipe->reward_xp;
    if (recipe->reward_collectible) bundle->collectibles.push_back(recipe->reward_collectible);
    if (recipe->reward_recipe) bundle->recipes.push_back(recipe->reward_recipe);
    if (recipe->reward_item) bundle->items.push_back(recipe->reward_item);
    bundle->type = RewardBundle::Type::claimCollection;
    bundle->title = recipe->name;
    pw::UIEventBus::Send("GoTo_Reward");
    window->A_CustomReward(bundle);
    window->A_EnableAllSlotsSeparately();
    // A recipe the reward grants joins the list at once.
    Display_playerRecipes();
}

void UIView_Collectibles::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Template_Slot);
    map.Remap(Content_Recipes);
    for (auto& slot : List_RecipeSlots) map.Remap(slot);
}
