#pragma once

#include "persistence/Saveable_Item_v1.h"

#include <cstdint>
#include <optional>
#include <string>

// One slot of a saved vape. `item` is absent only for the placeholder entry that leads every list.
class Saveable_ItemSlot_v1 final {
public:
    Saveable_ItemSlot_v1() = default;
    Saveable_ItemSlot_v1(std::optional<std::string> slotKey, std::int32_t typeIndex,
                         std::optional<Saveable_Item_v1> item);

    std::optional<std::string> slotKey;
    std::int32_t typeIndex = 0;
    std::optional<Saveable_Item_v1> item;

    bool operator==(const Saveable_ItemSlot_v1&) const = default;
};
