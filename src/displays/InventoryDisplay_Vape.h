#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Slot_Vape;

// The vape chooser: one slot per player vape; choosing one makes it the selected vape.
class InventoryDisplay_Vape final : public pw::ComponentOf<InventoryDisplay_Vape> {
public:
    std::shared_ptr<Data_InventoryManager> itemData;
    std::vector<pw::Ref<Slot_Vape>> vapeSlots;
    pw::CallbackList<> Events_onSlotClick;
    pw::Ref<Slot_Vape> selectedVapeSlot;

    void DisplayVapeSlots();
    void SelectVapeSlot(int vapeIndex);

    void RemapReferences(const pw::CloneMap& map) override;
};
