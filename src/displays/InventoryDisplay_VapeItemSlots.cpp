/*
 * Draws the selected vape's slots as widgets and writes the chosen widget's key and kind to the
 * store. Both display paths refresh the vape's open flags first, look up each widget's slot by its
 * key and let Show decide whether it appears. A selection goes through Select, and only the vape
 * path then calls workshopScript. A missing vape or slot key is treated as broken data and throws.
 */
#include "displays/InventoryDisplay_VapeItemSlots.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "displays/Slot_VapeItemSlot.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"

namespace {

// Returns a changeable vape from a const store, which works because the store holds pointers;
// callers need this to refresh the open flags.
Data_Vape& SelectedVape(const Data_InventoryManager& store) {
    const int at = store.selected_VapeIndex;
    if (at < 0 || static_cast<std::size_t>(at) >= store.player_vapes.size() || !store.player_vapes[at]) {
        throw pw::DataError("no selected vape at position " + std::to_string(at));
    }
    return *store.player_vapes[at];
}

Data_Vape::ItemSlot& SlotOf(Data_Vape& vape, const Slot_VapeItemSlot& widget) {
    Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(widget.slotKey);
    if (!slot) throw pw::DataError("vape '" + vape.name + "' has no slot '" + widget.slotKey + "' for " + widget.gameObject().name);
    return *slot;
}

// Shows `widget` with its slot when `wanted` and the slot is open or holds an item.
void Show(Slot_VapeItemSlot& widget, const Data_Vape::ItemSlot& slot, bool wanted) {
    const bool holds = slot.item && slot.item->type != ItemType::not_specified;
    // A closed slot that holds a battery is still shown and marked as not open; a closed, empty
    // one is hidden.
    const bool shown = wanted && (slot.active || holds);
    if (shown) {
        widget.Assign(slot.item);
        widget.SetSlotOpen(slot.active);
    }
    widget.gameObject().SetActive(shown);
}

} // namespace

void InventoryDisplay_VapeItemSlots::DisplayVapeSlots() {
    if (!itemData) return;
    Data_Vape& vape = SelectedVape(*itemData);
    vape.RefreshSlotActiveStatus();
    for (std::size_t i = 0; i < itemSlots.size() && i < vape.ItemSlots.Size(); ++i) {
        if (Slot_VapeItemSlot* widget = itemSlots[i].Get()) Show(*widget, SlotOf(vape, *widget), true);
    }
    // Sent after the widgets are up to date. The overload that filters by kind sends nothing.
    pw::UIEventBus::Send("Refresh_MainVapeSpecs");
}

void InventoryDisplay_VapeItemSlots::DisplaySelectedVapeSlots() {
    if (itemData) DisplayVapeSlots(itemData->display_ItemType);
}

void InventoryDisplay_VapeItemSlots::DisplayVapeSlots(ItemType itemType) {
    if (!itemData) return;
    Data_Vape& vape = SelectedVape(*itemData);
    vape.RefreshSlotActiveStatus();
    for (const pw::Ref<Slot_VapeItemSlot>& ref : itemSlots) {
        // SlotOf runs for unwanted widgets too, so a bad key throws whatever kind is being
        // displayed.
        if (Slot_VapeItemSlot* widget = ref.Get()) Show(*widget, SlotOf(vape, *widget), widget->itemType == itemType);
    }
}

std::string InventoryDisplay_VapeItemSlots::UnusedSlotReason(const Data_Vape& vape, ItemType slotType) {
    // Mods open the battery slots, tanks the coil and coil head slots.
    const bool byMod = slotType == ItemType::battery;
    const Data_Vape::ItemSlot* opener = vape.ItemSlots.Find(byMod ? "mod_1" : "tank_1");
    const std::string part = byMod ? "mod" : "tank";
    // For a coil slot, an empty tank_1 gives "Not used without a tank", while a tank that leaves
    // the slot closed gives "Not used by this tank".
    if (!opener || !opener->item) return "Not used without a " + part;
    return "Not used by this " + part;
}

void InventoryDisplay_VapeItemSlots::Select(Slot_VapeItemSlot& widget) {
    selectedVapeItemSlot = pw::Ref<Slot_VapeItemSlot>(&widget);
    if (!itemData) return;
    itemData->selected_itemType = widget.itemType;
    itemData->selected_SlotKey = widget.slotKey;
}

void InventoryDisplay_VapeItemSlots::SelectVapeSlot(Slot_VapeItemSlot& widget) {
    pw::Debug::Log("VapeItemSlot selected");
    Select(widget);
    // Runs after Select, so the script finds the store already pointing at this slot.
    if (workshopScript) workshopScript(widget);
}

void InventoryDisplay_VapeItemSlots::SelectChargerSlot(Slot_VapeItemSlot& widget) { Select(widget); }

void InventoryDisplay_VapeItemSlots::RemapReferences(const pw::CloneMap& map) {
    for (auto& slot : itemSlots) map.Remap(slot);
    map.Remap(selectedVapeItemSlot);
}
