#pragma once

#include "core/Item.h"

// A cotton pack for wicking coils.
class Item_Cotton final : public Item {
public:
    // Pieces left; each piece laid in the wicking minigame uses one.
    int ammount = 0;
    // What the cotton adds to a coil at a wicking score of 100.
    float perf_amount = 0.0f;
    float perf_disp = 0.0f;
    float perf_speed = 0.0f;
    float XPForComplete = 0.0f;

    Item_Cotton() : Item(ItemType::cotton) {}
    Item_Cotton(const Item_Cotton&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
