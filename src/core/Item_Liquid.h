#pragma once

#include "core/Item.h"
#include "platform/runtime/MathTypes.h"

// A liquid bottle; the refill pours it into the tank.
class Item_Liquid final : public Item {
public:
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    // Glycerine and glycol shares, shown as "vg/pg".
    int ratio_vg = 0;
    int ratio_pg = 0;
    // Liquid left in the bottle.
    float amount = 0.0f;
    float maxAmount = 0.0f;
    // Factor on the refill's pouring speed.
    float pour_speed = 0.0f;
    pw::Color color;

    Item_Liquid() : Item(ItemType::liquid) {}
    Item_Liquid(const Item_Liquid&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
