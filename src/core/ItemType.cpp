/*
 * Converts item kinds to text keys and back by position in ItemTypeNames, so a kind's number must
 * equal its name's place there.
 */
#include "core/ItemType.h"

std::string ToString(ItemType type) {
    const auto value = static_cast<std::size_t>(type);
    return std::string(value < ItemTypeNames.size() ? ItemTypeNames[value] : ItemTypeNames[0]);
}

std::optional<ItemType> ParseItemType(std::string_view key) {
    for (std::size_t i = 0; i < ItemTypeNames.size(); ++i) {
        if (ItemTypeNames[i] == key) return static_cast<ItemType>(i);
    }
    return std::nullopt;
}
