/*
 * Pairs vape widgets with the player's vapes by position and records the chosen index in the
 * store.
 */
#include "displays/InventoryDisplay_Vape.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "displays/Slot_Vape.h"
#include "platform/runtime/Debug.h"

void InventoryDisplay_Vape::DisplayVapeSlots() {
    if (!itemData) return;
    // Stops at the shorter list: with three widgets and two vapes, the third widget is left
    // untouched.
    for (std::size_t i = 0; i < vapeSlots.size() && i < itemData->player_vapes.size(); ++i) {
        Slot_Vape* slot = vapeSlots[i].Get();
        if (slot && itemData->player_vapes[i]) slot->Assign(itemData->player_vapes[i]);
    }
}

void InventoryDisplay_Vape::SelectVapeSlot(int vapeIndex) {
    if (!itemData || vapeIndex < 0 || static_cast<std::size_t>(vapeIndex) >= vapeSlots.size() ||
        static_cast<std::size_t>(vapeIndex) >= itemData->player_vapes.size()) {
        pw::Debug::LogError("SelectVapeSlot: no vape slot " + std::to_string(vapeIndex));
        return;
    }
    selectedVapeSlot = vapeSlots[vapeIndex];
    // The store is updated before the callbacks run, so listeners already read the new vape index.
    itemData->selected_VapeIndex = vapeIndex;
    Events_onSlotClick.Invoke();
}

void InventoryDisplay_Vape::RemapReferences(const pw::CloneMap& map) {
    for (auto& slot : vapeSlots) map.Remap(slot);
    map.Remap(selectedVapeSlot);
}
