/*
 * Hands the item of a tapped slot to the facts panel and does nothing if the slot has no item
 * component or no panel is set; listing is left to the base class.
 */
#include "displays/InventoryDisplay_Backpack.h"

#include "displays/ISlot.h"
#include "displays/ItemFactsPanel.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

void InventoryDisplay_Backpack::SelectItemSlot(pw::GameObject& slot) {
    auto* itemSlot = slot.GetComponent<ISlot<Item>>();
    ItemFactsPanel* panel = SpecDisplay.Get();
    if (itemSlot && panel) panel->ShowPartSpecs(itemSlot->GetValue());
}

void InventoryDisplay_Backpack::RemapReferences(const pw::CloneMap& map) {
    InventoryDisplayBase::RemapReferences(map);
    map.Remap(SpecDisplay);
    map.Remap(ItemSlotGrid);
    map.Remap(ItemSlotAnchor);
}
