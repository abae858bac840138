#pragma once

#include <string>

#include "core/Item.h"

class Item_Battery final : public Item {
public:
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    // Authored for the catalogue; nothing in the game reads it.
    float supportedCoilTwistCount = 0.0f;
    int maxCharge = 0;
    // 0..maxCharge; one unit per inhale.
    int charge = 0;
    // Authored for the catalogue; nothing in the game reads it.
    float condition = 0.0f;

    Item_Battery() : Item(ItemType::battery) {}
    Item_Battery(const Item_Battery&) = default;

    // "charge/maxCharge" for a battery, the empty text for anything else: the tiles that list
    // items show it so a flat battery can be told from a full one.
    static std::string ChargeLabel(const Item* item);

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
