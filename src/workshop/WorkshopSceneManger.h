#pragma once

#include <memory>

#include "core/Item.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "workshop/MinigameType.h"

class Data_InventoryManager;
class Data_Vape;
class InventoryBar;
class InventoryDisplay_Vape;
class InventoryDisplay_VapeItemSlots;
class MiniGameManager_CoilTwisting;
class MiniGameManager_Cotton;
class Slot_VapeItemSlot;

namespace pw {
class UIView;
}

// Leads the player through the workshop: a minigame, a vape, one of its coil slots and a wire or a
// cotton pack, then the minigame itself. The views follow the events it sends on the UI event bus;
// a step chosen on another screen (or left pending by a finished twist) is taken up on entry.
class WorkshopSceneManger final : public pw::ComponentOf<WorkshopSceneManger> {
public:
    MinigameType minigameType = MinigameType::Coil;
    pw::Ref<InventoryDisplay_Vape> Script_Vape;
    pw::Ref<InventoryDisplay_VapeItemSlots> Script_VapeItemSlots;
    // The item list: the workshop's item bar.
    pw::Ref<InventoryBar> Script_Items;
    pw::Ref<MiniGameManager_CoilTwisting> Script_CoilMinigame;
    pw::Ref<MiniGameManager_Cotton> Script_CottonMinigame;
    std::shared_ptr<Data_InventoryManager> itemData;
    std::shared_ptr<Data_Vape> selectedVape;
    pw::Ref<Slot_VapeItemSlot> selectedVapeSlot;
    std::shared_ptr<Item> selectedItem;
    pw::Ref<pw::UIView> Window_Confirmation;

    static constexpr double kEnterInfoDelay = 0.4;

    void Start() override;
    void EnterInfo();
    void PickMinigame(int index);
    void PickedVape();
    void PickedVapeItemSlot();
    void PickedInventoryItem();
    void Display_VapeItemSlots();
    void Display_Items();
    void StartMinigame();
    void OpenMinigameSelectionWindow();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // Selects the stored vape in the vape chooser; false (and an error) when there is no such vape.
    bool SelectStoredVape(int vapeIndex);
    // The slot widget of `slotKey`, filled with what the selected vape holds there; null (and an
    // error) when the vape has no such coil slot.
    Slot_VapeItemSlot* FillSlotWidget(const std::string& slotKey);
};
