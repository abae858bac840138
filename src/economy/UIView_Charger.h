#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Item;
class Slot_VapeItemSlot;
class TimeEvent;

// The batteries of the selected vape on the charger, each with its own short countdown that fills
// that one battery when it ends. A battery only charges while its vape is on the charger.
class UIView_Charger final : public pw::ComponentOf<UIView_Charger> {
public:
    static constexpr int kSecondsPerUnit = 10;

    std::shared_ptr<Data_InventoryManager> itemData;
    std::vector<pw::Ref<Slot_VapeItemSlot>> slots;
    // One per slot, in the same order, each on its slot's object.
    std::vector<pw::Ref<TimeEvent>> slot_timeEvents;

    void RefreshSlots();
    void FullyCharged_Battery(int slot);

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // The battery each countdown was armed for: a countdown never fills a battery that took the
    // slot's place meanwhile.
    std::vector<std::weak_ptr<Item>> armedFor_;
};
