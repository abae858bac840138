#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class RectTransform;
}
class Data_Collectibles;
class Slot_Recipe;
class UIView_Reward;

// The collections page: one Slot_Recipe per recipe the player holds. Claiming a completed one pays
// its reward through the reward window, once for good.
class UIView_Collectibles final : public pw::ComponentOf<UIView_Collectibles> {
public:
    std::shared_ptr<Data_Collectibles> data_collectibles;
    // An inactive object with a Slot_Recipe; copies of it are the slots.
    pw::Ref<pw::GameObject> Template_Slot;
    pw::Ref<pw::RectTransform> Content_Recipes;
    std::vector<pw::Ref<Slot_Recipe>> List_RecipeSlots;
    pw::Ref<UIView_Reward> ui_reward;

    void Display_playerRecipes();
    // The claim button of a slot. A recipe that is not complete, or was claimed already (two taps in
    // one frame, or in an earlier run), pays nothing. The claim is recorded before anything is paid;
    // when it cannot be recorded the player is told and nothing is paid.
    void ClaimRecipe(Slot_Recipe& slot);

    void RemapReferences(const pw::CloneMap& map) override;
};
