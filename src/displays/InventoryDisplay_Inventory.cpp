/*
 * Lists the items for the selected vape slot and carries out the moves between that slot and the
 * inventory. DisplayInventory lets the base fill slots 1..n, then puts the inserted item in slot 0
 * and clicks it, which runs SelectItemSlot and so sets the selection and the facts. Equip, unequip
 * and delete then act on that selection together with the slot key and vape index kept in the
 * shared store. A slot must therefore be selected before any of them has an effect.
 */
#include "displays/InventoryDisplay_Inventory.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "displays/VapeInventoryFactsPanel.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIView.h"

// Casts sideways from the component to its slot interface; the result is null when nothing is
// selected or the component is not an item slot.
ISlot<Item>* InventoryDisplay_Inventory::SelectedSlot() const { return dynamic_cast<ISlot<Item>*>(selectedSlot.Get()); }

const Data_Vape::ItemSlot* InventoryDisplay_Inventory::SelectedVapeSlot() const {
    if (!itemData) return nullptr;
    const int at = itemData->selected_VapeIndex;
    // The index is checked for negative, past-the-end and empty entries before use, so a stale
    // selection gives null.
    if (at < 0 || static_cast<std::size_t>(at) >= itemData->player_vapes.size() || !itemData->player_vapes[at]) return nullptr;
    Data_Vape& vape = *itemData->player_vapes[at];
    // A load leaves the slots closed until they are worked out again.
    vape.RefreshSlotActiveStatus();
    return vape.ItemSlots.Find(itemData->selected_SlotKey);
}

std::shared_ptr<Item> InventoryDisplay_Inventory::ItemInSelectedVapeSlot() const {
    const Data_Vape::ItemSlot* slot = SelectedVapeSlot();
    return slot ? slot->item : nullptr;
}

void InventoryDisplay_Inventory::DisplayInventory(ItemType itemType) {
    InventoryDisplayBase::DisplayInventory(itemType);
    if (ItemSlotList.empty()) return;
    pw::GameObject* first = ItemSlotList.front().Get();
    const std::shared_ptr<Item> inserted = ItemInSelectedVapeSlot();
    if (displayInsertedItem && inserted && inserted->type != ItemType::not_specified && first) {
        if (auto* slot = first->GetComponent<ISlot<Item>>()) slot->Assign(inserted);
        first->transform().localScale = {1.0f, 1.0f, 1.0f};
        first->SetActive(true);
        // The click goes through the same listener as a tap, so the store's selected item and the
        // panel match slot 0 without separate code.
        if (pw::Button* button = first->GetComponent<pw::Button>()) button->Click();
        pw::Debug::Log("Opened Inventory");
        if (pw::GameObject* warning = NoItemsAvailableWarning.Get()) warning->SetActive(false);
    } else {
        if (first) first->SetActive(false);
        VapeInventoryFactsPanel* panel = SpecDisplay.Get();
        // With nothing to click, the panel would not hear about this display, so for coils it gets
        // its button call here with a null item.
        if (itemType == ItemType::coil && panel) panel->ShowButtons(nullptr);
    }
    const Data_Vape::ItemSlot* vapeSlot = SelectedVapeSlot();
    // A missing vape or slot key does not count as closed, so the list then stays visible.
    const bool closed = vapeSlot && !vapeSlot->active;
    if (itemType != ItemType::coil && !closed) return;
    // Coils come from the workshop, never from the list; and a slot that the vape's mod and tank do
    // not open takes nothing new, it only gives back what it still holds.
    for (std::size_t i = 1; i < ItemSlotList.size(); ++i) {
        if (pw::GameObject* slot = ItemSlotList[i].Get()) slot->SetActive(false);
    }
    if (pw::GameObject* warning = NoItemsAvailableWarning.Get()) warning->SetActive(false);
}

void InventoryDisplay_Inventory::SelectItemSlot(pw::GameObject& slot) {
    auto* itemSlot = slot.GetComponent<ISlot<Item>>();
    // A slot object without an item component clears the selection, and selected_Item becomes null
    // as well.
    selectedSlot = pw::Ref<pw::Component>(dynamic_cast<pw::Component*>(itemSlot));
    const std::shared_ptr<Item> item = itemSlot ? itemSlot->GetValue() : nullptr;
    if (itemData) itemData->selected_Item = item;
    VapeInventoryFactsPanel* panel = SpecDisplay.Get();
    if (itemSlot && panel) panel->ShowPartSpecs(item);
}

void InventoryDisplay_Inventory::CloseInventory() {
    InventoryDisplayBase::CloseInventory();
    VapeInventoryFactsPanel* panel = SpecDisplay.Get();
    if (!panel) return;
    panel->DisableAllSpecs();
    if (pw::UIView* view = panel->SpecView.Get()) view->Hide();
}

void InventoryDisplay_Inventory::DisplaySelectedItemType() {
    if (itemData) DisplayInventory(itemData->selected_itemType);
}

// Needs itemData to be set, which the callers check first. Closing empties ItemSlotList, so the
// display starts from freshly prepared slots.
void InventoryDisplay_Inventory::Redisplay() {
    CloseInventory();
    DisplayInventory(itemData->selected_itemType);
}

void InventoryDisplay_Inventory::ClearPanel() {
    if (VapeInventoryFactsPanel* panel = SpecDisplay.Get()) panel->DisableAllSpecs();
}

void InventoryDisplay_Inventory::EquipSelectedItem() {
    ISlot<Item>* slot = SelectedSlot();
    if (!slot || !itemData) return;
    // A refused move returns before anything is redrawn, leaving the list and selection as they
    // were.
    if (!itemData->MoveItem_InventoryToVapeSlot(slot->GetValue(), itemData->selected_SlotKey, itemData->selected_VapeIndex)) return;
    Redisplay();
    // Has to follow Redisplay, whose click on slot 0 may have filled the facts again.
    ClearPanel();
}

void InventoryDisplay_Inventory::UnequipSelectedItem() {
    ISlot<Item>* slot = SelectedSlot();
    if (!slot || !itemData) return;
    if (!itemData->MoveItem_VapeSlotToInventory(slot->GetValue(), itemData->selected_SlotKey, itemData->selected_VapeIndex)) return;
    Redisplay();
    ClearPanel();
}

void InventoryDisplay_Inventory::DeleteSelectedItem() {
    ISlot<Item>* slot = SelectedSlot();
    if (!slot || !itemData) return;
    const std::shared_ptr<Item> item = slot->GetValue();
    // Compares the pointers, not the contents, so another item of the same kind and name is not
    // accepted as the one in the vape slot.
    if (!item || item != ItemInSelectedVapeSlot()) {
        pw::Debug::LogWarning("DeleteSelectedItem: the selected item is not in vape slot " + itemData->selected_SlotKey);
        return;
    }
    itemData->DeleteItem_VapeSlot(itemData->selected_SlotKey, itemData->selected_VapeIndex);
    // The local shared_ptr keeps the item alive through the deletion, so this comparison is still
    // valid. CloseInventory does not reset selected_Item, so it is done here.
    if (itemData->selected_Item == item) itemData->selected_Item = nullptr;
    CloseInventory();
    ClearPanel();
}

// Leaves the choice in PlayerPrefs for whoever reads it next: 1 for this action, 2 in AddCotton,
// each with its own keys for slot and vape.
void InventoryDisplay_Inventory::TwistCoils() {
    if (!itemData) return;
    pw::PlayerPrefs::SetInt("Selected_WorkshopMinigame", 1);
    pw::PlayerPrefs::SetString("Selected_TwistCoils_SlotKey", itemData->selected_SlotKey);
    pw::PlayerPrefs::SetInt("Selected_TwistCoils_SelectedVape", itemData->selected_VapeIndex);
}

void InventoryDisplay_Inventory::AddCotton() {
    if (!itemData) return;
    pw::PlayerPrefs::SetInt("Selected_WorkshopMinigame", 2);
    pw::PlayerPrefs::SetString("Selected_AddCotton_SlotKey", itemData->selected_SlotKey);
    pw::PlayerPrefs::SetInt("Selected_AddCotton_SelectedVape", itemData->selected_VapeIndex);
}

void InventoryDisplay_Inventory::RemapReferences(const pw::CloneMap& map) {
    InventoryDisplayBase::RemapReferences(map);
    map.Remap(selectedSlot);
    map.Remap(SpecDisplay);
}
