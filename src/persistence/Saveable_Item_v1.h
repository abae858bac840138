#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One owned item, or an empty slot when every field is zero. What the four value fields hold
// depends on the item kind; the arrays are null, not empty, for kinds that do not use them.
class Item;
class Data_InventoryManager;

class Saveable_Item_v1 final {
public:
    // From an owned item; null gives the all-zero record of an empty slot.
    static Saveable_Item_v1 From(const Item* original);

    // A new owned copy of the catalogue item the record names, with the saved state applied; null
    // for an empty slot or an item the catalogue no longer has.
    std::shared_ptr<Item> GenerateOriginal(const Data_InventoryManager& itemData) const;

    std::int32_t index = 0;
    std::optional<std::string> typeString;
    std::int32_t typeIndex = 0;
    float float_1 = 0.0f;
    float float_2 = 0.0f;
    std::optional<std::vector<float>> floatArray_1;
    std::optional<std::vector<float>> floatArray_2;

    bool operator==(const Saveable_Item_v1&) const = default;
};
