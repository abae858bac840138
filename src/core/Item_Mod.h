#pragma once

#include <string>

#include "core/Item.h"

// The battery box; its AdditionalSlots open the vape's battery slots.
class Item_Mod final : public Item {
public:
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    // Shown followed by " W".
    std::string wattage;
    // Width of the mod in the home screen's vape picture.
    int sizeX = 0;

    Item_Mod() : Item(ItemType::mod) {}
    Item_Mod(const Item_Mod&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
