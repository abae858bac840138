#pragma once

#include "core/Item.h"

// A ready-made coil head: needs no wire, no twisting and no cotton.
class Item_CoilHead final : public Item {
public:
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;

    Item_CoilHead() : Item(ItemType::coilhead) {}
    Item_CoilHead(const Item_CoilHead&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
