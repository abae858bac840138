#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}
class Recipe;
class UIView_Collectibles;

// One collection of the collections page: its name, a picture of each collectible it asks for
// (bright once held, faded while missing), the picture of its reward, and the claim button once it is
// complete, or the mark that it was claimed.
class Slot_Recipe final : public pw::ComponentOf<Slot_Recipe> {
public:
    std::shared_ptr<Recipe> recipe;
    pw::Ref<pw::Text> Text_Title;
    // Optional: how many of the pieces the player holds, so a missing one is told in words too.
    pw::Ref<pw::Text> Text_Progress;
    pw::Ref<pw::RectTransform> Content_Requirements;
    pw::Ref<pw::Image> Image_Reward;
    // An inactive object with an Image; copies of it are the requirement pictures.
    pw::Ref<pw::GameObject> Template_RequirementSlot;
    std::vector<pw::Ref<pw::Image>> List_RequirementSlots;
    pw::Color color_notCollected{0.45f, 0.40f, 0.42f, 0.55f};
    pw::Color color_collected{1, 1, 1, 1};
    pw::Ref<pw::Button> button_claim;
    pw::Ref<pw::GameObject> RecipeClaimed;

    void Set(std::shared_ptr<Recipe> shown, UIView_Collectibles& view);
    void Display();

    void Start() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Image* RequirementAt(std::size_t index);
};
