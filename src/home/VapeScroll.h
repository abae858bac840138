#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class InventoryManager;
class Manager_VapeVisual;

namespace pw {
class GameObject;
class RectTransform;
class ScrollRect;
}

// The garage carousel: the previous, selected and next vape side by side; a swipe far enough to
// one side changes to that neighbour.
class VapeScroll final : public pw::ComponentOf<VapeScroll> {
public:
    int selectedVape = 0;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<InventoryManager> inventoryManager;
    // 0 the previous vape, 1 the selected one, 2 the next.
    std::array<pw::Ref<Manager_VapeVisual>, 3> VapeVisual;
    // Share of half the item spacing a swipe must pass to change the vape.
    float swipeRegisterAmount = 0.5f;
    int selectedID = 1;
    pw::Ref<pw::ScrollRect> scrollObject;
    pw::Ref<pw::RectTransform> content;
    std::vector<pw::Ref<pw::GameObject>> DisplayedItems;
    float width_total = 0.0f;
    float width_slot = 0.0f;
    float width_spacing = 0.0f;

    void Start() override;

    void Setup();
    void Refresh();
    void PreviousVape();
    void NextVape();
    void InvBar_ScrollEnded();
    int InvBar_ReturnItemGridID();
    bool InvBar_ReturnIsContentOverOtherItem() const;
    float InvBar_ReturnItemPosition(int index) const;

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // The content jumps to the mirror of its offset, so the new vape slides in from the far side.
    void MirrorContent();
};
