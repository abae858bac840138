#pragma once

#include "persistence/Saveable_ItemSlot_v1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Saveable_Vape_v1 final {
public:
    std::int32_t index = 0;
    std::optional<std::string> name;
    bool charging = false;
    std::vector<Saveable_ItemSlot_v1> SavedItemSlots;

    bool operator==(const Saveable_Vape_v1&) const = default;
};
