#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One owned item, or an empty slot when every field is zero. What the four value fields hold
// depends on the item kind; the arrays are null, not empty, for kinds that do not use them.
class Saveable_Item_v1 final {
public:
    std::int32_t index = 0;
    std::optional<std::string> typeString;
    std::int32_t typeIndex = 0;
    float float_1 = 0.0f;
    float float_2 = 0.0f;
    std::optional<std::vector<float>> floatArray_1;
    std::optional<std::vector<float>> floatArray_2;

    bool operator==(const Saveable_Item_v1&) const = default;
};
