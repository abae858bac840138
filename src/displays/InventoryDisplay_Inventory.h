#pragma once

#include <memory>

#include "core/Data_InventoryManager.h"
#include "displays/ISlot.h"
#include "displays/InventoryDisplayBase.h"

class VapeInventoryFactsPanel;

namespace pw {
class Component;
}

// The vape inventory: the items that fit the selected vape slot, the item already in the slot at
// slot 0, and the actions that move items between the inventory and the slot. Every move checks that
// the item is where the move expects it, so no sequence of taps loses or duplicates an item.
class InventoryDisplay_Inventory final : public pw::ComponentOf<InventoryDisplay_Inventory, InventoryDisplayBase> {
public:
    // The selected slot's component (an ISlot<Item>).
    pw::Ref<pw::Component> selectedSlot;
    bool displayInsertedItem = false;
    pw::Ref<VapeInventoryFactsPanel> SpecDisplay;

    using InventoryDisplayBase::DisplayInventory;
    void DisplayInventory(ItemType itemType) override;
    void CloseInventory() override;
    void SelectItemSlot(pw::GameObject& slot) override;

    ISlot<Item>* SelectedSlot() const;

    void DisplaySelectedItemType();
    void EquipSelectedItem();
    void UnequipSelectedItem();
    void DeleteSelectedItem();
    void TwistCoils();
    void AddCotton();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // The selected vape slot with its open flag worked out, or null when there is no such vape or slot.
    const Data_Vape::ItemSlot* SelectedVapeSlot() const;
    // The item of the selected vape slot, or null (also when there is no such vape or slot).
    std::shared_ptr<Item> ItemInSelectedVapeSlot() const;
    void Redisplay();
    void ClearPanel();
};
