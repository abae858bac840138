#pragma once

#include <memory>
#include <vector>

#include "core/Item.h"
#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Item_Coil;
class ItemSlotUI;
class MiniGameManager_CoilTwisting;
class MiniGameManager_Cotton;
class Notification;
class FactsManager;

namespace pw {
class GameObject;
class RectTransform;
class Text;
}

// What an item bar is used for.
enum class InventoryBarType { Other = 0, Workshop_ItemSelect = 1, Home_Backpack = 2 };

// A bar of item buttons: the owned items of one kind (or all of them), the one the player taps shown
// big with its facts, and, in the workshop, the confirmed item handed to its minigame.
class InventoryBar final : public pw::ComponentOf<InventoryBar> {
public:
    using ItemList = std::vector<std::shared_ptr<Item>>;

    InventoryBarType specificInventoryBarType = InventoryBarType::Other;
    std::shared_ptr<Data_InventoryManager> itemData;
    ItemType selectedItemType = ItemType::not_specified;
    pw::Ref<Notification> Notif;
    pw::Ref<FactsManager> SpecManager;
    pw::Ref<pw::GameObject> Window_InventoryItems;
    pw::Ref<pw::Text> Text_InventoryItems_Title;
    pw::Ref<pw::GameObject> Template_ItemSlot;
    pw::Ref<pw::RectTransform> Parent_ItemSlotsContent;
    pw::Ref<ItemSlotUI> ItemSlot_SelectedItem;
    std::vector<pw::Ref<ItemSlotUI>> ItemSlotList;
    pw::Ref<MiniGameManager_CoilTwisting> minigameManager_coil;
    pw::Ref<MiniGameManager_Cotton> minigameManager_cotton;

    // The owned items of `similarItem`'s kind; with no item, all owned items.
    void DisplayInventory(const std::shared_ptr<Item>& similarItem);
    void DisplayInventory(ItemType itemType);
    // Makes at least n slots, all hidden; slots are kept for the next call.
    void PrepareItemSlots(std::size_t maxItemCount);
    void DisplayItems(const ItemList& items);
    void CloseInventory();
    void SelectItemSlot(ItemSlotUI& slot);
    // A coil confirmed here leaves the inventory for the cotton minigame; until that minigame starts
    // with it, the bar holds it, and puts it back into the inventory should the player go (a focus
    // loss calls this before the save is written).
    void ConfirmItem_AssignToMinigame();
    void ReturnHeldCoil();

    void OnDestroy() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    // False when no coil is held.
    bool PutBackHeldCoil();

    std::shared_ptr<Item_Coil> heldCoil_;
};
