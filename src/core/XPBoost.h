#pragma once

#include "core/Item.h"

// A timed experience boost, sold in the shop like an item; never kept in the inventory.
class XPBoost final : public Item {
public:
    int durationInSec = 0;
    // Percent.
    int boostAmount = 0;

    XPBoost() : Item(ItemType::not_specified) {}
    XPBoost(const XPBoost&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
