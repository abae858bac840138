#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The item kinds. A value's name is the kind key of the catalogue, the inventory and the save file,
// so the names must never change.
enum class ItemType : std::int32_t {
    not_specified = 0,
    mod = 1,
    tank = 2,
    battery = 3,
    coil = 4,
    cotton = 5,
    liquid = 6,
    wire = 7,
    coilhead = 8,
};

// ItemTypeNames[v] is the name of value v; usable with ContentReader::ReadEnum.
inline constexpr std::array<std::string_view, 9> ItemTypeNames = {
    "not_specified", "mod", "tank", "battery", "coil", "cotton", "liquid", "wire", "coilhead",
};

// The kind key; a value outside the enumeration gives "not_specified".
std::string ToString(ItemType type);
// The kind whose name is `key`, or nothing for an unknown key.
std::optional<ItemType> ParseItemType(std::string_view key);
