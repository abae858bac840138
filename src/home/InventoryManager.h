#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class InventoryDisplay_VapeItemSlots;
class Item;
class ItemSlotUI;
class ObjectPooler;
class FactsManager;
class UIView_MainVapeSpecs;
class VapeScroll;

namespace pw {
class Button;
class GameObject;
class RectTransform;
class Text;
}

// The garage's controller: which vape is selected, the slot bar of that vape, and the list of owned
// items that fit the vape slot the player opened, with inserting and removing.
class InventoryManager final : public pw::ComponentOf<InventoryManager> {
public:
    static pw::Ref<InventoryManager> instance;

    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::RectTransform> InventoryContent;
    pw::Ref<pw::GameObject> Template_ItemSlot;
    // Holds the item widgets in its first pool, when set; without one the manager keeps its own.
    pw::Ref<ObjectPooler> ItemSlot_OP;
    pw::Ref<VapeScroll> VapeScrollManager;
    pw::Ref<InventoryDisplay_VapeItemSlots> VapeSlotsBarManager;
    pw::Ref<UIView_MainVapeSpecs> Script_MainVapeSpecs;
    pw::Ref<ItemSlotUI> vapeSlotInInventory;
    // Insert looks usable only with an owned item selected for an open slot; Remove is shown only
    // while the slot holds an item.
    pw::Ref<pw::Button> Button_Insert;
    pw::Ref<pw::Button> Button_Remove;
    // Says why the list is empty: the vape's mod and tank do not open the slot, or the slot is empty
    // and the player owns nothing that fits it.
    pw::Ref<pw::Text> Text_SlotUnused;
    pw::Ref<FactsManager> SpecManager;
    // The item widgets in list order: widget 0 shows the opened slot's item, the rest the owned items.
    std::vector<pw::Ref<pw::GameObject>> poolList;
    std::vector<pw::Ref<ItemSlotUI>> poolList_ItemSlot;
    pw::Ref<ItemSlotUI> _SelectedItemSlot;
    std::string selectedSlotKey;

    void Awake() override;
    void OnDestroy() override;

    ItemSlotUI* SelectedItemSlot() const;
    void SetSelectedItemSlot(ItemSlotUI* slot);

    void A_SelectedVapeSlot(ItemSlotUI& slot);
    void PrepareInventorySlots(int maxItemCount);
    void RefreshInventory_All(ItemType type, const std::string& slotKey);
    void A_SelectedItemInInventory(ItemSlotUI& slot);
    void A_InsertSelectedItemToVape();
    void AddItemToSelectedVape(const std::shared_ptr<Item>& item);
    void A_RemoveInsertedItem();
    void A_NextVape();
    void A_PreviousVape();
    void A_OpenVapeSlots();
    // A load has replaced every item object: the opened slot's list is shown afresh from the new
    // ones, and a selection made among the old ones is dropped.
    void ReloadOpenedSlot();
    void RefreshVapeSlots(int vapeIndex);
    void RefreshSelectedVapeSlots();
    void AddItemToInventory(const std::shared_ptr<Item>& item);
    void A_LoadScene(int sceneID);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // The opened slot of the selected vape with its open flag worked out, or null.
    const Data_Vape::ItemSlot* OpenedVapeSlot() const;
    void RefreshButtons();
    void SelectVape(int vapeIndex);
    void ShowSpecs(const std::shared_ptr<Item>& item);
};
