/*
 * Times the charging of the selected vape's batteries, slot by slot. RefreshSlots shows what each
 * slot holds and then disarms its countdown, leaves it running or arms it; FullyCharged_Battery
 * fills one battery and runs RefreshSlots again. The two share armedFor_, which remembers the
 * battery each countdown was started for.
 */
#include "economy/UIView_Charger.h"

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "home/SelectedVape.h"
#include "core/Item_Battery.h"
#include "displays/Slot_VapeItemSlot.h"
#include "platform/ui/Text.h"
#include "time/TimeEvent.h"

namespace {

void Disarm(TimeEvent& countdown) {
    countdown.StopUpdatingTimeOffline();
    countdown.eventSetupCompleted = false;
    countdown.waitTime_inSeconds = -1;
    if (pw::Text* label = countdown.Text_timeRemaining.Get()) label->text.clear();
}

} // namespace

void UIView_Charger::RefreshSlots() {
    Data_Vape* vape = itemData ? SelectedVape(*itemData) : nullptr;
    armedFor_.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot_VapeItemSlot* slot = slots[i].Get();
        // The list of countdowns may be shorter than the list of slots; a slot without one still
        // shows its item but is not timed.
        TimeEvent* countdown = i < slot_timeEvents.size() ? slot_timeEvents[i].Get() : nullptr;
        if (!slot) continue;
        const Data_Vape::ItemSlot* held = vape ? vape->ItemSlots.Find(slot->slotKey) : nullptr;
        slot->Assign(held ? held->item : nullptr);
        if (!countdown) continue;
        const auto battery = std::dynamic_pointer_cast<Item_Battery>(slot->GetItem());
        // The test for a battery comes first because an expired weak pointer locks to null, and
        // two nulls would otherwise count as a match.
        const bool sameBattery = battery && armedFor_[i].lock() == battery;
        if (!battery || !vape->charging) {
            Disarm(*countdown);
            armedFor_[i].reset();
            continue;
        }
        if (countdown->eventSetupCompleted && sameBattery) {
            countdown->TryCheckingTime();
            continue;
        }
        // The wait grows with the missing charge: 5 of 20 units leaves 15 missing, so 15 * 10 =
        // 150 seconds.
        const int missing = battery->maxCharge - battery->charge;
        if (missing <= 0) {
            Disarm(*countdown);
            armedFor_[i].reset();
            continue;
        }
        armedFor_[i] = battery;
        countdown->SetupEvent_waitTime(kSecondsPerUnit * missing);
    }
}

void UIView_Charger::FullyCharged_Battery(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
    Slot_VapeItemSlot* display = slots[static_cast<std::size_t>(slot)].Get();
    if (!display) return;
    const auto battery = std::dynamic_pointer_cast<Item_Battery>(display->GetItem());
    if (battery && static_cast<std::size_t>(slot) < armedFor_.size() && armedFor_[static_cast<std::size_t>(slot)].lock() == battery) {
        battery->charge = battery->maxCharge;
    }
    if (static_cast<std::size_t>(slot) < slot_timeEvents.size()) {
        // With the flag cleared, RefreshSlots does not take the finished countdown for a running
        // one; it finds nothing missing in the filled battery and disarms it.
        if (TimeEvent* countdown = slot_timeEvents[static_cast<std::size_t>(slot)].Get()) countdown->eventSetupCompleted = false;
    }
    RefreshSlots();
}

void UIView_Charger::RemapReferences(const pw::CloneMap& map) {
    for (auto& slot : slots) map.Remap(slot);
    for (auto& countdown : slot_timeEvents) map.Remap(countdown);
}
