/*
 * Collects the player's choices of minigame, vape, coil slot and item, then starts the chosen
 * minigame with them. The Picked methods copy the current selection out of the display widgets,
 * and StartMinigame checks it against the inventory before using it. EnterInfo offers a shortcut:
 * a step stored in the player preferences restores the vape and slot and goes straight to item
 * selection. Starting a twist stores such a step, so that cotton for the same slot comes next.
 */
#include "workshop/WorkshopSceneManger.h"

#include <string>

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Wire.h"
#include "displays/InventoryDisplay_Vape.h"
#include "displays/InventoryDisplay_VapeItemSlots.h"
#include "displays/Slot_Vape.h"
#include "displays/Slot_VapeItemSlot.h"
#include "home/SelectedVape.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIView.h"
#include "workshop/InventoryBar.h"
#include "workshop/ItemSlotUI.h"
#include "workshop/MiniGameManager_CoilTwisting.h"
#include "workshop/MiniGameManager_Cotton.h"

namespace {

// Kept in the player preferences, so a pending step outlasts a restart. StartMinigame writes it
// and EnterInfo consumes it.
constexpr const char* kPendingKey = "Selected_WorkshopMinigame";
constexpr int kPendingNothing = 0;
constexpr int kPendingTwist = 1;
constexpr int kPendingCotton = 2;

} // namespace

void WorkshopSceneManger::Start() { Invoke("EnterInfo", &WorkshopSceneManger::EnterInfo, kEnterInfoDelay); }

// Takes up a stored step, if there is one. Vape and slot are restored before the event is sent,
// and a failure on the way returns without it, so the player stays at the ordinary selection.
void WorkshopSceneManger::EnterInfo() {
    const int pending = pw::PlayerPrefs::GetInt(kPendingKey, kPendingNothing);
    if (pending != kPendingTwist && pending != kPendingCotton) return;
    // A pending step is used once, even when what it names is gone.
    pw::PlayerPrefs::SetInt(kPendingKey, kPendingNothing);
    if (!itemData) return;
    if (pending == kPendingTwist) {
        pw::Debug::Log("Picked Coil Minigame");
        minigameType = MinigameType::Coil;
        if (!SelectStoredVape(pw::PlayerPrefs::GetInt("Selected_TwistCoils_SelectedVape", 0))) return;
        // The vape inventory chose the slot just before; after a restart only the stored key knows it.
        if (!FillSlotWidget(itemData->selected_SlotKey)) {
            if (!FillSlotWidget(pw::PlayerPrefs::GetString("Selected_TwistCoils_SlotKey"))) return;
        }
    } else {
        minigameType = MinigameType::Cotton;
        if (!SelectStoredVape(pw::PlayerPrefs::GetInt("Selected_AddCotton_SelectedVape", 0))) return;
        Slot_VapeItemSlot* slot = FillSlotWidget(pw::PlayerPrefs::GetString("Selected_AddCotton_SlotKey"));
        // A twist left halfway made no coil to wick, and a coil wicked since needs the question that
        // the slot view asks first.
        const auto coil = slot ? std::dynamic_pointer_cast<Item_Coil>(slot->GetItem()) : nullptr;
        if (!coil || coil->hasCotton) return;
    }
    pw::UIEventBus::Send("GoTo_SelectInventoryItem");
}

// Relies on the caller having checked itemData. The negative test must come before the conversion
// to an unsigned index, where -1 would turn into a huge number.
bool WorkshopSceneManger::SelectStoredVape(int vapeIndex) {
    InventoryDisplay_Vape* vapes = Script_Vape.Get();
    if (!vapes || vapeIndex < 0 || static_cast<std::size_t>(vapeIndex) >= itemData->player_vapes.size() ||
        !itemData->player_vapes[static_cast<std::size_t>(vapeIndex)]) {
        pw::Debug::LogError("EnterInfo: the player has no vape " + std::to_string(vapeIndex));
        return false;
    }
    vapes->SelectVapeSlot(vapeIndex);
    return true;
}

// Looks the key up in the currently selected vape, so SelectStoredVape has to run first. The
// widget must match the key and be a coil slot; the selection fields are written only on such a
// match.
Slot_VapeItemSlot* WorkshopSceneManger::FillSlotWidget(const std::string& slotKey) {
    InventoryDisplay_VapeItemSlots* slots = Script_VapeItemSlots.Get();
    const Data_Vape* vape = SelectedVape(*itemData);
    const Data_Vape::ItemSlot* slot = vape ? vape->ItemSlots.Find(slotKey) : nullptr;
    if (slots && slot) {
        for (const pw::Ref<Slot_VapeItemSlot>& ref : slots->itemSlots) {
            Slot_VapeItemSlot* widget = ref.Get();
            if (!widget || widget->slotKey != slotKey || widget->itemType != ItemType::coil) continue;
            widget->Assign(slot->item);
            selectedVapeSlot = ref;
            itemData->selected_SlotKey = slotKey;
            itemData->selected_itemType = ItemType::coil;
            return widget;
        }
    }
    pw::Debug::LogError("EnterInfo: vape " + std::to_string(itemData->selected_VapeIndex) + " has no coil slot '" + slotKey + "'");
    return nullptr;
}

// Any index other than the cotton one selects the coil minigame.
void WorkshopSceneManger::PickMinigame(int index) {
    minigameType = index == static_cast<int>(MinigameType::Cotton) ? MinigameType::Cotton : MinigameType::Coil;
}

void WorkshopSceneManger::PickedVape() {
    InventoryDisplay_Vape* vapes = Script_Vape.Get();
    if (Slot_Vape* slot = vapes ? vapes->selectedVapeSlot.Get() : nullptr) selectedVape = slot->GetValue();
}

// Decides whether the choice needs confirming. For twisting, any item already in the slot asks
// first; for cotton, only a coil that already has cotton does. Otherwise the flow moves straight
// on to item selection.
void WorkshopSceneManger::PickedVapeItemSlot() {
    InventoryDisplay_VapeItemSlots* slots = Script_VapeItemSlots.Get();
    Slot_VapeItemSlot* slot = slots ? slots->selectedVapeItemSlot.Get() : nullptr;
    if (!slot) return;
    selectedVapeSlot = slots->selectedVapeItemSlot;
    const std::shared_ptr<Item>& item = slot->GetItem();
    bool ask = item && item->type != ItemType::not_specified;
    if (ask && minigameType == MinigameType::Cotton) {
        const auto coil = std::dynamic_pointer_cast<Item_Coil>(item);
        ask = coil && coil->hasCotton;
    }
    if (!ask) {
        pw::UIEventBus::Send("GoTo_SelectInventoryItem");
        return;
    }
    if (pw::UIView* confirmation = Window_Confirmation.Get()) confirmation->Show();
}

// With nothing chosen in the bar, the earlier selectedItem is kept.
void WorkshopSceneManger::PickedInventoryItem() {
    InventoryBar* items = Script_Items.Get();
    if (ItemSlotUI* chosen = items ? items->ItemSlot_SelectedItem.Get() : nullptr) selectedItem = chosen->GetItem();
}

void WorkshopSceneManger::Display_VapeItemSlots() {
    if (InventoryDisplay_VapeItemSlots* slots = Script_VapeItemSlots.Get()) slots->DisplayVapeSlots(ItemType::coil);
}

void WorkshopSceneManger::Display_Items() {
    InventoryBar* items = Script_Items.Get();
    if (!items) return;
    items->CloseInventory();
    items->DisplayInventory(minigameType == MinigameType::Cotton ? ItemType::cotton : ItemType::wire);
}

// Checks the selection again before anything is spent, and returns silently when a piece of it is
// missing. The cotton pack stays in the inventory, since the minigame uses it up piece by piece,
// while a wire is removed whole before twisting starts.
void WorkshopSceneManger::StartMinigame() {
    if (!itemData) return;
    if (minigameType == MinigameType::Cotton) {
        const auto cotton = std::dynamic_pointer_cast<Item_Cotton>(selectedItem);
        // A load since the choice replaces every item: only the pack and the coil the store holds now
        // are worked on, so no use is spent on a copy.
        if (!cotton || !itemData->IsInInventory(cotton)) return;
        // The coil is read from the slot widget, not from the vape, so the slots are displayed
        // afresh first.
        Display_VapeItemSlots();
        Slot_VapeItemSlot* slot = selectedVapeSlot.Get();
        const auto coil = slot ? std::dynamic_pointer_cast<Item_Coil>(slot->GetItem()) : nullptr;
        MiniGameManager_Cotton* game = Script_CottonMinigame.Get();
        if (!coil || !game) return;
        game->StartMiniGame(cotton, coil);
        pw::UIEventBus::Send("GoTo_Minigame_Cotton");
        return;
    }
    const auto wire = std::dynamic_pointer_cast<Item_Wire>(selectedItem);
    MiniGameManager_CoilTwisting* game = Script_CoilMinigame.Get();
    // Only a wire still in the inventory is spent, so a second tap or a reloaded save spends none twice.
    if (!wire || !game || !itemData->IsInInventory(wire)) return;
    // Forgetting the choice is what stops a second tap; the local pointer keeps the wire alive for
    // the minigame.
    selectedItem = nullptr;
    itemData->DeleteItem_Inventory(wire);
    // An earlier twist is closed before the new wire is handed over.
    game->CloseMinigame();
    game->selected_wire = wire;
    game->StartMiniGame();
    pw::UIEventBus::Send("GoTo_Minigame_Coil");
    // Stored as soon as the twist starts, together with its slot and vape. EnterInfo later checks
    // that a coil without cotton is really there.
    pw::PlayerPrefs::SetInt(kPendingKey, kPendingCotton);
    pw::PlayerPrefs::SetString("Selected_AddCotton_SlotKey", itemData->selected_SlotKey);
    pw::PlayerPrefs::SetInt("Selected_AddCotton_SelectedVape", itemData->selected_VapeIndex);
}

// The selection event goes out first, so that a pending step's own event follows it and takes the
// player further. EnterInfo runs at once here, without the delay used on start.
void WorkshopSceneManger::OpenMinigameSelectionWindow() {
    pw::UIEventBus::Send("GoTo_MinigameSelection");
    EnterInfo();
}

// Covers the scene references only. The inventory data, chosen vape and chosen item are shared
// pointers and stay as they are.
void WorkshopSceneManger::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Script_Vape);
    map.Remap(Script_VapeItemSlots);
    map.Remap(Script_Items);
    map.Remap(Script_CoilMinigame);
    map.Remap(Script_CottonMinigame);
    map.Remap(selectedVapeSlot);
    map.Remap(Window_Confirmation);
}
