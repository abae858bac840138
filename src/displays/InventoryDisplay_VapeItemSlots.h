#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Data_Vape;
class Slot_VapeItemSlot;

// The slot bar of the selected vape: one widget per slot key, shown while the vape's mod and tank
// open that slot, or while the slot still holds an item they no longer open (marked so, because that
// item still counts and the player must be able to see it and take it out). Choosing a widget
// selects its slot in the store.
class InventoryDisplay_VapeItemSlots final : public pw::ComponentOf<InventoryDisplay_VapeItemSlots> {
public:
    std::shared_ptr<Data_InventoryManager> itemData;
    // One per slot key of a vape.
    std::vector<pw::Ref<Slot_VapeItemSlot>> itemSlots;
    // The workshop's PickedVapeItemSlot; set only on the workshop screen.
    std::function<void(Slot_VapeItemSlot&)> workshopScript;
    pw::Ref<Slot_VapeItemSlot> selectedVapeItemSlot;

    void DisplayVapeSlots();
    void DisplaySelectedVapeSlots();
    void DisplayVapeSlots(ItemType itemType);
    void SelectVapeSlot(Slot_VapeItemSlot& widget);
    // The same selection for the charger, which does not go on to the workshop.
    void SelectChargerSlot(Slot_VapeItemSlot& widget);
    // Why a slot of the kind `slotType` is not open: the part that opens that kind is missing or
    // does not open this slot. Short enough for one line of the item lists.
    static std::string UnusedSlotReason(const Data_Vape& vape, ItemType slotType);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Select(Slot_VapeItemSlot& widget);
};
