/*
 * Lists owned items in a pool of reusable slots, shows the tapped one in ItemSlot_SelectedItem and
 * passes the confirmed one on to a minigame. The kind last given to DisplayInventory is kept in
 * selectedItemType and decides what confirming does. Wicking takes two rounds: a confirmed coil
 * leaves the store and is kept in heldCoil_ while the bar lists cottons, and the confirmed cotton
 * then starts the game with both. Until then the bar has to give the coil back, through
 * ReturnHeldCoil or OnDestroy, if the player stops.
 */
#include "workshop/InventoryBar.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Wire.h"
#include "displays/FactsManager.h"
#include "notifications/Notification.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "workshop/ItemSlotUI.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"

namespace {

// Null for a kind without a title, in which case the label keeps its earlier text.
const char* WorkshopTitle(ItemType type) {
    switch (type) {
    case ItemType::coil: return "To which coil?";
    case ItemType::cotton: return "Choose cotton";
    case ItemType::wire: return "Choose wire";
    default: return nullptr;
    }
}

} // namespace

void InventoryBar::DisplayInventory(const std::shared_ptr<Item>& similarItem) {
    DisplayInventory(similarItem ? similarItem->type : ItemType::not_specified);
}

void InventoryBar::DisplayInventory(ItemType itemType) {
    selectedItemType = itemType;
    if (!itemData) {
        pw::Debug::LogError("InventoryBar on " + gameObject().name + " has no inventory store");
        return;
    }
    if (specificInventoryBarType == InventoryBarType::Workshop_ItemSelect) {
        const char* title = WorkshopTitle(itemType);
        if (pw::Text* label = Text_InventoryItems_Title.Get(); label && title) label->text = title;
    }
    ItemList items;
    // A kind the store has no list for leaves items empty; the window still opens, with no slots
    // shown.
    if (itemType == ItemType::not_specified) {
        for (const auto& [key, list] : itemData->inventoryItems) items.insert(items.end(), list.begin(), list.end());
    } else if (const ItemList* list = itemData->inventoryItems.Find(ToString(itemType))) {
        items = *list;
    }
    DisplayItems(items);
    if (pw::GameObject* window = Window_InventoryItems.Get()) window->SetActive(true);
}

// The pool only grows: with 3 slots, a call for 5 makes 2 more, and a call for 2 keeps all 3.
// Hiding them all first clears away what the last list showed.
void InventoryBar::PrepareItemSlots(std::size_t maxItemCount) {
    for (const pw::Ref<ItemSlotUI>& slot : ItemSlotList) {
        if (ItemSlotUI* s = slot.Get()) s->gameObject().SetActive(false);
    }
    pw::GameObject* slotTemplate = Template_ItemSlot.Get();
    pw::RectTransform* parent = Parent_ItemSlotsContent.Get();
    while (ItemSlotList.size() < maxItemCount) {
        ItemSlotUI* slot = slotTemplate && parent ? pw::GameObject::Instantiate(*slotTemplate, &parent->gameObject().transform()).GetComponent<ItemSlotUI>() : nullptr;
        if (!slot) {
            pw::Debug::LogError("InventoryBar on " + gameObject().name + " needs Template_ItemSlot with an ItemSlotUI and Parent_ItemSlotsContent");
            return;
        }
        slot->gameObject().SetActive(false);
        ItemSlotList.emplace_back(slot);
        if (pw::Button* button = slot->button.Get()) {
            // Added once, when the slot is made. The slot's item is read at the tap, so a reused
            // slot needs no new listener, and the Refs make a tap do nothing once the bar or the
            // slot is gone.
            button->onClick.AddListener([self = pw::Ref<InventoryBar>(this), target = pw::Ref<ItemSlotUI>(slot)] {
                if (self && target) self->SelectItemSlot(*target);
            });
        }
    }
}

void InventoryBar::DisplayItems(const ItemList& items) {
    // A copy: a slot's refresh must not see the store's list change under it.
    const ItemList shown = items;
    PrepareItemSlots(shown.size());
    // Both bounds are needed, since PrepareItemSlots can stop short when the template or the
    // parent is not set.
    for (std::size_t i = 0; i < shown.size() && i < ItemSlotList.size(); ++i) {
        ItemSlotUI* slot = ItemSlotList[i].Get();
        if (!slot || !shown[i]) continue;
        pw::Transform& t = slot->gameObject().transform();
        if (t.localScale.x == 0.0f) t.localScale = {1.0f, 1.0f, 1.0f};
        slot->gameObject().SetActive(true);
        slot->SetItem(shown[i]);
    }
}

void InventoryBar::CloseInventory() {
    if (pw::GameObject* window = Window_InventoryItems.Get()) window->SetActive(false);
    // The slots stay, hidden, for the next list: emptied, they would pile up under the content as
    // each list made its own.
    for (const pw::Ref<ItemSlotUI>& slot : ItemSlotList) {
        if (ItemSlotUI* s = slot.Get()) s->gameObject().SetActive(false);
    }
    // With the big slot emptied, a confirm before the next tap finds no item to hand over.
    if (ItemSlotUI* selected = ItemSlot_SelectedItem.Get()) selected->SetItem(nullptr);
    if (FactsManager* specs = SpecManager.Get()) specs->ClosePartSpecs();
}

void InventoryBar::SelectItemSlot(ItemSlotUI& slot) {
    const std::shared_ptr<Item>& item = slot.GetItem();
    if (!item || item->type == ItemType::not_specified) return;
    if (ItemSlotUI* selected = ItemSlot_SelectedItem.Get()) selected->SetItem(item);
    if (FactsManager* specs = SpecManager.Get()) specs->CheckPartSpecs(item);
}

void InventoryBar::ConfirmItem_AssignToMinigame() {
    ItemSlotUI* selected = ItemSlot_SelectedItem.Get();
    const std::shared_ptr<Item> item = selected ? selected->GetItem() : nullptr;
    Notification* notif = Notif.Get();
    switch (selectedItemType) {
    case ItemType::coil: {
        // The cast gives null for an empty slot as well as for an item of another kind, so in
        // either case nothing is taken from the store.
        auto coil = std::dynamic_pointer_cast<Item_Coil>(item);
        MiniGameManager_Cotton* cotton = minigameManager_cotton.Get();
        if (!coil || !cotton || !itemData) return;
        if (notif) notif->QueueNotification(coil, Notification::NotificationType::item_used);
        itemData->DeleteItem_Inventory(coil);
        heldCoil_ = coil;
        cotton->selected_coil = std::move(coil);
        // Closing first empties the selected slot, so the coil is not still shown as the choice
        // when the cottons are listed.
        CloseInventory();
        DisplayInventory(ItemType::cotton);
        return;
    }
    case ItemType::cotton: {
        auto pack = std::dynamic_pointer_cast<Item_Cotton>(item);
        MiniGameManager_Cotton* cotton = minigameManager_cotton.Get();
        if (!pack || !cotton || !cotton->selected_coil) return;
        // The coil is wicked where it came from, so leaving the wicking at any moment finds it there.
        if (heldCoil_ == cotton->selected_coil && itemData && !itemData->IsInInventory(heldCoil_)) itemData->AddItem_Inventory(heldCoil_);
        // Ends the bar's hold on the coil: a later ReturnHeldCoil or OnDestroy changes nothing.
        heldCoil_ = nullptr;
        cotton->StartMiniGame(std::move(pack), cotton->selected_coil);
        pw::UIEventBus::Send("GoTo_Minigame_Cotton");
        return;
    }
    case ItemType::wire: {
        auto wire = std::dynamic_pointer_cast<Item_Wire>(item);
        MiniGameManager_CoilTwisting* coil = minigameManager_coil.Get();
        if (!wire || !coil || !itemData) return;
        if (notif) notif->QueueNotification(wire, Notification::NotificationType::item_used);
        itemData->DeleteItem_Inventory(wire);
        // The pointer is given away last, since the notification and the store both need it first.
        coil->selected_wire = std::move(wire);
        coil->StartMiniGame();
        pw::UIEventBus::Send("GoTo_Minigame_Coil");
        return;
    }
    default: pw::Debug::LogError("Unspecified selected item type");
    }
}

bool InventoryBar::PutBackHeldCoil() {
    if (!heldCoil_) return false;
    // The member is emptied before the store is called, and a second call returns false, so one
    // hold puts the coil back once.
    const std::shared_ptr<Item_Coil> coil = std::move(heldCoil_);
    heldCoil_ = nullptr;
    if (itemData && !itemData->IsInInventory(coil)) itemData->AddItem_Inventory(coil);
    MiniGameManager_Cotton* cotton = minigameManager_cotton.Get();
    // The minigame lets go only of this coil; a different one selected since then stays.
    if (cotton && cotton->selected_coil == coil) cotton->selected_coil = nullptr;
    return true;
}

// The coil goes back whatever the bar lists, as PutBackHeldCoil is the first test. The coils are
// listed only after that, so the list can include the returned one.
void InventoryBar::ReturnHeldCoil() {
    // The coil is to be picked again, so the bar goes back from the cottons to the coils.
    if (!PutBackHeldCoil() || selectedItemType != ItemType::cotton) return;
    CloseInventory();
    DisplayInventory(ItemType::coil);
}

// Without this, a coil held when the bar is destroyed would not return to the store.
void InventoryBar::OnDestroy() { PutBackHeldCoil(); }

void InventoryBar::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Notif);
    map.Remap(SpecManager);
    map.Remap(Window_InventoryItems);
    map.Remap(Text_InventoryItems_Title);
    map.Remap(Template_ItemSlot);
    map.Remap(Parent_ItemSlotsContent);
    map.Remap(ItemSlot_SelectedItem);
    for (pw::Ref<ItemSlotUI>& slot : ItemSlotList) map.Remap(slot);
    map.Remap(minigameManager_coil);
    map.Remap(minigameManager_cotton);
}
