/*
 * Draws one recipe into a slot and passes a click on its claim button to the collections view. Set
 * stores the recipe, rewires the button and calls Display, which reads the flags on the recipe and
 * its collectibles afresh and changes none of them, so it can be called again after any change.
 * RequirementAt supplies the requirement pictures, reusing those already listed and copying the
 * template for the rest.
 */
#include "rewards/Slot_Recipe.h"

#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/Recipe.h"
#include "rewards/UIView_Collectibles.h"

void Slot_Recipe::Start() { Display(); }

void Slot_Recipe::Set(std::shared_ptr<Recipe> shown, UIView_Collectibles& view) {
    recipe = std::move(shown);
    if (pw::Button* claim = button_claim.Get()) {
        // A slot may be set more than once; without this, one click would run a claim for every
        // earlier Set.
        claim->onClick.RemoveAllListeners();
        // The listener holds references instead of raw pointers and checks both at the click,
        // since it may outlive the view or the slot.
        const pw::Ref<UIView_Collectibles> viewRef(&view);
        const pw::Ref<Slot_Recipe> self(this);
        claim->onClick.AddListener([viewRef, self] {
            UIView_Collectibles* v = viewRef.Get();
            Slot_Recipe* slot = self.Get();
            if (v && slot) v->ClaimRecipe(*slot);
        });
    }
    Display();
}

// Returns the picture for a requirement, making it on first use; null when the template or its
// parent is not set.
pw::Image* Slot_Recipe::RequirementAt(std::size_t index) {
    if (index < List_RequirementSlots.size()) {
        if (pw::Image* picture = List_RequirementSlots[index].Get()) return picture;
    }
    pw::GameObject* source = Template_RequirementSlot.Get();
    pw::RectTransform* parent = Content_Requirements.Get();
    if (!source || !parent) {
        pw::Debug::LogError("Slot_Recipe: Template_RequirementSlot or Content_Requirements is not set; requirement " +
                            std::to_string(index) + " not shown");
        return nullptr;
    }
    pw::GameObject& copy = pw::GameObject::Instantiate(*source, &parent->transform());
    copy.name = "Requirement_" + std::to_string(index);
    // The template is inactive, so its copy has to be switched on.
    copy.SetActive(true);
    // Grows only when needed: index 2 with two pictures listed gives three entries, while an unset
    // entry inside the list is filled in place.
    if (List_RequirementSlots.size() <= index) List_RequirementSlots.resize(index + 1);
    List_RequirementSlots[index] = pw::Ref<pw::Image>(copy.GetComponent<pw::Image>());
    return List_RequirementSlots[index].Get();
}

void Slot_Recipe::Display() {
    if (!recipe) return;
    if (pw::Text* title = Text_Title.Get()) title->text = recipe->name;
    pw::Image* reward = Image_Reward.Get();
    if (reward) {
        // The recipe's own picture wins, then the item's, then the collectible's; with none of
        // them the widget keeps its sprite.
        if (recipe->reward_sprite.IsSet()) reward->sprite = recipe->reward_sprite;
        else if (recipe->reward_item) reward->sprite = recipe->reward_item->icon;
        else if (recipe->reward_collectible) reward->sprite = recipe->reward_collectible->icon;
    }
    std::size_t found = 0;
    for (std::size_t i = 0; i < recipe->needToCollect.size(); ++i) {
        const auto& needed = recipe->needToCollect[i];
        // Counted before the picture is checked, so the progress text is right even where a
        // picture could not be made.
        if (needed && needed->collected) ++found;
        pw::Image* picture = RequirementAt(i);
        if (!picture || !needed) continue;
        picture->sprite = needed->icon;
        picture->color = needed->collected ? color_collected : color_notCollected;
    }
    if (pw::Text* progress = Text_Progress.Get()) {
        const std::string total = std::to_string(recipe->needToCollect.size());
        // With two of three pieces collected this reads "2 of 3 found", and "All 3 found" once the
        // recipe is completed.
        progress->text = recipe->completed ? "All " + total + " found" : std::to_string(found) + " of " + total + " found";
    }
    pw::GameObject* claimedMark = RecipeClaimed.Get();
    pw::GameObject* claim = button_claim ? &button_claim->gameObject() : nullptr;
    // Claimed is tested before completed, so a claimed recipe does not offer its button again.
    if (recipe->claimed) {
        if (claimedMark) claimedMark->SetActive(true);
        if (claim) claim->SetActive(false);
        return;
    }
    if (claimedMark) claimedMark->SetActive(false);
    if (claim) claim->SetActive(recipe->completed);
    if (reward) reward->color = recipe->completed ? color_collected : color_notCollected;
}

void Slot_Recipe::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Text_Title);
    map.Remap(Text_Progress);
    map.Remap(Content_Requirements);
    map.Remap(Image_Reward);
    map.Remap(Template_RequirementSlot);
    // Taken by reference so that the list's own entries are changed, not copies of them.
    for (auto& picture : List_RequirementSlots) map.Remap(picture);
    map.Remap(button_claim);
    map.Remap(RecipeClaimed);
}
