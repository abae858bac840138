/*
 * Implements a vape as a map of typed slots. Items enter a slot only after a kind check, and the
 * sums, the working check and the battery operations then look slots up by fixed keys and cast
 * each item to its concrete class. Battery operations first rebuild the shared scratch list from
 * the slots, so they see the batteries now inserted. Which slots are active is worked out
 * separately from the items in place, and assigning or removing an item does not update it.
 */
#include "core/Data_Vape.h"

#include <algorithm>

#include "core/Item_Coil.h"
#include "core/Item_CoilHead.h"
#include "core/Item_Mod.h"
#include "core/Item_Tank.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"

Data_Vape::ItemSlot::ItemSlot(std::string _slotKey, ItemType _slotType, std::shared_ptr<Item> _item)
    : slotKey(std::move(_slotKey)), slotType(_slotType), item(std::move(_item)) {}

bool Data_Vape::ItemSlot::CanAsign(const Item* _item) const {
    if (!_item || _item->type == ItemType::not_specified) {
        pw::Debug::LogError("Trying to Asign not specified item");
        return false;
    }
    if (_item->type != slotType) {
        pw::Debug::LogError("Trying to Asign item to slot with incorrect type");
        return false;
    }
    return true;
}

void Data_Vape::ItemSlot::AsignItem(std::shared_ptr<Item> _item) {
    if (CanAsign(_item.get())) item = std::move(_item);
}

void Data_Vape::ItemSlot::RemoveItem() { item.reset(); }

Data_Vape::Data_Vape([[maybe_unused]] int t_index, std::string t_name,
                     const std::vector<Data_InventoryManager::VapeSlotTemplate>& Template_vapeTypes)
    : name(std::move(t_name)) {
    // Slots start empty, so the refresh below leaves only mod_1 and tank_1 active, where the
    // template has them.
    for (const auto& slot : Template_vapeTypes) ItemSlots.Set(slot.slotKey, ItemSlot(slot.slotKey, slot.type, nullptr));
    RefreshSlotActiveStatus();
}

Data_Vape::Data_Vape(std::string t_name, const std::vector<Data_InventoryManager::VapeSlotTemplate>& Template_vapeTypes)
    : Data_Vape(0, std::move(t_name), Template_vapeTypes) {}

const Data_Vape::ItemSlot& Data_Vape::Slot(std::string_view key) const {
    const ItemSlot* slot = ItemSlots.Find(key);
    if (!slot) throw pw::DataError("vape '" + name + "' has no slot '" + std::string(key) + "'");
    return *slot;
}

// A slot accepts items by their `type`; the sums need the class behind it. Content loading rejects
// assets whose type and class disagree, so a mismatch here is an item built wrongly at run time.
template <class Kind>
std::shared_ptr<Kind> Data_Vape::ItemAs(const ItemSlot& slot) const {
    // An empty slot is a normal case and gives null; only an item of the wrong class throws.
    if (!slot.item) return nullptr;
    auto kind = std::dynamic_pointer_cast<Kind>(slot.item);
    if (!kind) {
        throw pw::DataError("vape '" + name + "': slot '" + slot.slotKey + "' holds '" + slot.item->name +
                            "', whose class is not a " + ToString(slot.slotType));
    }
    return kind;
}

// Adds one chosen figure over mod, tank, liquid, batteries, coils and coil head. For Speed, a mod
// of 3, a tank of 2 and liquid of 0.5 with no other parts give 5.5. Empty slots add nothing.
float Data_Vape::PerformanceSum(Performance which) const {
    const auto value = [which](const auto& part) {
        switch (which) {
        case Performance::Speed: return static_cast<float>(part.perf_speed);
        case Performance::Amount: return static_cast<float>(part.perf_amount);
        case Performance::Dispers: break;
        }
        // Dispers breaks out of the switch to here, so each path returns a value.
        return static_cast<float>(part.perf_dispers);
    };
    const auto liquidValue = [which](const Item_Tank& tank) {
        switch (which) {
        case Performance::Speed: return tank.liquidPerf_speed;
        case Performance::Amount: return tank.liquidPerf_amount;
        case Performance::Dispers: break;
        }
        return tank.liquidPerf_disp;
    };
    // Summed in slot order; the order matters only once the liquid's fractions join in.
    float sum = 0.0f;
    const auto add = [&](const auto& part) {
        if (part) sum += value(*part);
    };
    add(ItemAs<Item_Mod>(Slot("mod_1")));
    const auto tank = ItemAs<Item_Tank>(Slot("tank_1"));
    add(tank);
    if (tank && tank->liquidAmount > 0.0f) sum += liquidValue(*tank);
    for (const auto key : BatterySlotKeys) add(ItemAs<Item_Battery>(Slot(key)));
    for (const auto key : CoilSlotKeys) add(ItemAs<Item_Coil>(Slot(key)));
    add(ItemAs<Item_CoilHead>(Slot("coilhead_1")));
    return sum;
}

float Data_Vape::GetPerf_Speed() const { return PerformanceSum(Performance::Speed); }
float Data_Vape::GetPerf_Amount() const { return PerformanceSum(Performance::Amount); }
float Data_Vape::GetPerf_Dispers() const { return PerformanceSum(Performance::Dispers); }

bool Data_Vape::GetWorkingStatus() const {
    if (!Holds("mod_1") || !Holds("tank_1")) return false;
    if (std::none_of(BatterySlotKeys.begin(), BatterySlotKeys.end(), [this](auto key) { return Holds(key); })) {
        return false;
    }
    // A coil head is enough by itself, so the coils are looked at only without one.
    if (Holds("coilhead_1")) return true;
    // A coil without cotton cannot be vaped, so only a wicked coil completes the vape.
    return std::any_of(CoilSlotKeys.begin(), CoilSlotKeys.end(), [this](auto key) {
        const auto coil = ItemAs<Item_Coil>(Slot(key));
        return coil && coil->hasCotton;
    });
}

// Batteries, coils or a coil head left in their slots do not count: such a vape is still empty.
bool Data_Vape::IsEmpty() const { return !Holds("mod_1") && !Holds("tank_1"); }

void Data_Vape::GetBatteries() {
    batteries.clear();
    for (const auto key : BatterySlotKeys) {
        // Find is used instead of Slot so that a vape lacking a battery slot skips it rather than
        // throws. The list shares the slot's own items, so charge changes made through it reach
        // the vape.
        const ItemSlot* slot = ItemSlots.Find(key);
        if (!slot) continue;
        if (auto battery = ItemAs<Item_Battery>(*slot)) batteries.push_back(std::move(battery));
    }
}

int Data_Vape::GetChargeAmount() {
    GetBatteries();
    int total = 0;
    for (const auto& battery : batteries) total += battery->charge;
    return total;
}

int Data_Vape::GetMaxChargeAmount() {
    GetBatteries();
    int total = 0;
    for (const auto& battery : batteries) total += battery->maxCharge;
    return total;
}

void Data_Vape::RechargeAllBatteries() {
    GetBatteries();
    for (const auto& battery : batteries) battery->charge = battery->maxCharge;
}

// Takes one unit per pass and picks the fullest battery anew each time. With charges 5 and 3 and a
// discharge of 4, they go 4 and 3, 3 and 3, 2 and 3, then 2 and 2.
void Data_Vape::DischargeBatteries(int discharge) {
    GetBatteries();
    // The empty check must come before the loop, which reads the front of the list.
    if (discharge <= 0 || batteries.empty()) return;
    int taken = 0;
    while (taken < discharge) {
        Item_Battery* fullest = batteries.front().get();
        for (const auto& battery : batteries) {
            if (battery->charge > fullest->charge) fullest = battery.get();
        }
        // When the fullest has no charge left, none has, so the rest of the discharge is dropped;
        // without this exit the loop would push charges below zero.
        if (fullest->charge <= 0) return;
        --fullest->charge;
        ++taken;
    }
}

// Rebuilds the active flags from nothing, so it has to run after items change for the flags to
// match them.
void Data_Vape::RefreshSlotActiveStatus() {
    // Clearing first closes slots that were opened by an item since removed.
    for (auto& [key, slot] : ItemSlots) slot.active = false;
    for (const auto key : {"mod_1", "tank_1"}) {
        if (ItemSlot* slot = ItemSlots.Find(key)) slot->active = true;
    }
    for (const auto& [key, opener] : ItemSlots) {
        if (!opener.item) continue;
        for (const Item::AdditionalSlot& opened : opener.item->AdditionalSlots) {
            // Counting restarts for each entry at the first slot of the kind, so entries overlap
            // instead of adding up: two entries opening 2 and 1 battery slots leave 2 active, not
            // 3. An entry with count 0 opens none.
            int count = 0;
            for (auto& [otherKey, slot] : ItemSlots) {
                if (slot.slotType != opened.itemType) continue;
                if (count >= opened.supportedSlotCount) break;
                slot.active = true;
                ++count;
            }
        }
    }
}
