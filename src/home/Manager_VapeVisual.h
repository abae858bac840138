#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Data_SpritePivots;
class Data_Vape;

namespace pw {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}

// Draws one vape out of UI images, one per part. The tank sits on the mod's attachment point and
// the mod is as wide as the mod item says, so every build looks like itself. One picture is reused
// for many vapes (the garage carousel, the vape lists), so every redraw starts again from the places
// the images were authored at.
class Manager_VapeVisual final : public pw::ComponentOf<Manager_VapeVisual> {
public:
    struct SlotInfo {
        std::string name;
        ItemType type = ItemType::not_specified;
        std::string slotKey;
        bool displayable = true;
        pw::Ref<pw::Image> Image;
        std::vector<pw::Ref<pw::GameObject>> OtherObjects;
    };

    // By convention the first record is the mod and the second the tank.
    std::vector<SlotInfo> Slots;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Text> text;
    float size = 1.0f;
    // The sprites' pivots; without it every sprite is held at its centre.
    std::shared_ptr<Data_SpritePivots> spritePivots;

    void RepresentVape(const Data_Vape& vape_data);
    void RepresentSelectedVape();

    // Moves the pivot without moving the picture on screen.
    static void SetPivot(pw::RectTransform* rectTransform, pw::Vector2 pivot);
    // The pivot of the image's sprite as a share of the image's rectangle.
    pw::Vector2 GetPivot(pw::Transform& transf) const;

    void RemapReferences(const pw::CloneMap& map) override;

private:
    struct Placement {
        pw::Vector2 pivot;
        pw::Vector2 sizeDelta;
        pw::Vector2 anchoredPosition;
    };

    // The authored placement of each record's image, taken at the first redraw.
    void RestorePlacements();
    void AttachToMod(pw::RectTransform& tank, pw::RectTransform& mod) const;

    std::vector<Placement> placements_;
};
