#pragma once

#include "persistence/Saveable_ItemSlot_v1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Data_Vape;
class Data_InventoryManager;

class Saveable_Vape_v1 final {
public:
    static Saveable_Vape_v1 From(const Data_Vape& originalVape);

    // Restores name, flags and slot items into the vape. An item whose kind the slot does not take
    // (only an edited file holds one) goes to the inventory instead, so nothing is lost.
    void TransferToOriginal(Data_Vape& originalVape, Data_InventoryManager& itemData) const;

    std::int32_t index = 0;
    std::optional<std::string> name;
    bool charging = false;
    std::vector<Saveable_ItemSlot_v1> SavedItemSlots;

    bool operator==(const Saveable_Vape_v1&) const = default;
};
